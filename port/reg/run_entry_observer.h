// The per-user Run key (HKCU\Software\Microsoft\Windows\CurrentVersion\Run)
// starts programs at logon on Windows. On Linux the same entries can be mirrored
// into the desktop's autostart folder: the observer hears of every value written
// to or deleted from that key. By default it is the autostart mirror
// (reg/autostart_mirror.h); null turns mirroring off.
#pragma once

#include <port/wintypes.h>

#include "reg/hive.h"

#include <string>

namespace port {

// `value` is null when the value was deleted.
using RunEntryObserver = void (*)(const std::wstring& name, const RegistryValue* value);
void SetRunEntryObserver(RunEntryObserver observer);

// Called by the registry after each change of a value.
void ReportValueChange(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       const RegistryValue* value);

// Whether a stored value of the Run key is to read as absent: the autostart
// folder, kept in step by the default observer, no longer starts it.
bool RunValueWithdrawn(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       const RegistryValue& value);

}  // namespace port
