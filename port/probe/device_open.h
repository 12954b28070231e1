// Names in the device namespace ("\\.\PhysicalDrive0"), which CreateFileW hands
// here instead of to the file system.
#pragma once

#include <port/wintypes.h>

namespace port {

bool IsDeviceName(const wchar_t* fileName);
// Opens the device with Windows' failure codes: ERROR_FILE_NOT_FOUND for a device
// this machine does not have.
HANDLE OpenDevice(const wchar_t* fileName, DWORD desiredAccess, DWORD creationDisposition);

}  // namespace port
