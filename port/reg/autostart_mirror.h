// On Linux a desktop session starts what its autostart folder lists. The values
// of the per-user Run key are mirrored there, one entry a value, so a program
// that asks Windows to start it at logon is started with the Linux session too:
// $XDG_CONFIG_HOME/autostart/<value name>.desktop, written when the value is set
// and removed when the value is deleted. The value reads as absent while the
// desktop's settings keep its entry from starting.
#pragma once

#include "reg/hive.h"

#include <string>

namespace port {

// The Run-entry observer that keeps the autostart folder in step (the registry's
// default observer).
void MirrorRunEntry(const std::wstring& name, const RegistryValue* value);

// The desktop entry for a Run value's command (a Windows command line), or an
// empty text when the program is not on the Linux file system (drive Z:).
std::string AutostartEntry(const std::wstring& name, const std::wstring& command);
// Whether the desktop no longer starts a Run value's program: the value names a
// Linux command, but its entry was removed or switched off in the desktop's
// settings (Hidden=true, X-GNOME-Autostart-enabled=false).
bool AutostartEntryWithdrawn(const std::wstring& name, const RegistryValue& value);
// The file of the entry for a value, or an empty text without a configuration folder.
std::string AutostartFile(const std::wstring& name);

}  // namespace port
