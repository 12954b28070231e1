#include "net/identity/drive_handle.h"

#include <cwchar>

// A name too long for 64 characters returns INVALID_HANDLE_VALUE without calling CreateFileW.
HANDLE OpenNumberedDevice(const wchar_t* format, int number, DWORD access) {
    wchar_t name[64];
    if (std::swprintf(name, 64, format, number) < 0) return INVALID_HANDLE_VALUE;
    return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}
