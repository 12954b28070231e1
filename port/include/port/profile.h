// Private-profile (INI) files.
#pragma once

#include <port/wintypes.h>

DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultText,
                               LPWSTR returnedString, DWORD size, LPCWSTR fileName);
UINT GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName);
// A null value deletes the key; a null key deletes the section.
BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR text, LPCWSTR fileName);
