// The brand's own web browser, which the client prefers for pages it opens outside.
#pragma once

#include <string>

// The browser's installation folder from HKEY_LOCAL_MACHINE (the "Path" value of
// "SOFTWARE\VelmoraExplorer", under "Wow6432Node" on a 64-bit system) followed by
// `fileName` (which starts with "\"). Empty when the key or value is missing, empty,
// not a plain text value, or 130 characters or longer.
std::wstring FindBrandBrowser(const std::wstring& fileName);

// Starts `program` with `parameters` as its whole parameter text (default verb,
// shown normally); the result is not checked.
void ShellOpen(const std::wstring& program, const std::wstring& parameters);
