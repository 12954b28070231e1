// The one seam between the client and its platform: the real system headers on
// Windows, our own platform layer everywhere else. Client code includes nothing
// else of the platform.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <windows.h>
#include <windowsx.h>
#include <objbase.h>
#include <ole2.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wininet.h>
#include <tlhelp32.h>
#include <iphlpapi.h>
#include <winioctl.h>
#include <ntddscsi.h>
#include <wincrypt.h>
#include <intrin.h>
#else
#include <port/windows.h>
#endif
