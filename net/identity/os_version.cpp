/*
 * Answers which Windows generation is running from GetVersionExW. Each call reads the version
 * again, and a failed read makes every answer false.
 */
#include "net/identity/os_version.h"

#include "base/platform.h"

namespace {

bool ReadVersion(OSVERSIONINFOW& version) {
    // dwOSVersionInfoSize must be set before the call, or GetVersionExW fails.
    version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExW(&version) != FALSE;
}

}  // namespace

bool IsNtPlatform() {
    OSVERSIONINFOW version;
    return ReadVersion(version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsVistaOrLater() {
    OSVERSIONINFOW version;
    // Major version 5 is 2000, XP and Server 2003; anything above counts.
    return ReadVersion(version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion > 5;
}
