// Start with Windows: the per-user Run value that starts the client at logon
// with "/autorun".
#pragma once

#include <string>

// The Run value's text for the executable at `exePath`: the path in quotation
// marks, a blank and "/autorun".
std::wstring AutostartCommand(const std::wstring& exePath);
// Whether the Run value exists.
bool IsAutostartSet();
// Writes the Run value for `exePath`, or deletes it; false when the registry
// refused (deleting a value that does not exist included).
bool SetAutostart(bool enable, const std::wstring& exePath);
