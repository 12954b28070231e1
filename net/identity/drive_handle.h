// Opening the devices that answer identification requests.
#pragma once

#include "base/platform.h"

// Opens the device named by `format` (a "%d" pattern such as "\\.\PhysicalDrive%d")
// and `number` for `access`, sharing read and write; INVALID_HANDLE_VALUE on failure.
HANDLE OpenNumberedDevice(const wchar_t* format, int number, DWORD access);
