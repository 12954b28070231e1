// The process: its command line and module handle.
#pragma once

#include <port/wintypes.h>

LPWSTR GetCommandLineW();
HMODULE GetModuleHandleW(LPCWSTR moduleName);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
