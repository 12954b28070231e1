/*
 * Reports a fixed version 10.0, build 19045, on the NT platform, and fails with
 * ERROR_INSUFFICIENT_BUFFER for a null or too small structure.
 */
#include <port/errors.h>
#include <port/version.h>

#include <cstring>

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    if (info == nullptr || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const DWORD size = info->dwOSVersionInfoSize;
    // Only the OSVERSIONINFOW part is cleared; a larger structure keeps its extra fields.
    std::memset(info, 0, sizeof(OSVERSIONINFOW));
    info->dwOSVersionInfoSize = size;
    info->dwMajorVersion = 10;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 19045;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}
