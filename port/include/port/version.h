// The version of the system, as a Windows program asks for it.
#pragma once

#include <port/wintypes.h>

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

// This system answers as an NT platform of version 10.0; the caller must set
// dwOSVersionInfoSize to the size of the structure.
BOOL GetVersionExW(LPOSVERSIONINFOW info);
