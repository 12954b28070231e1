#include <port/errors.h>
#include <port/files.h>

#include "sys/path_map.h"

#include <cstdlib>
#include <cwchar>
#include <string>

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
    const char* folder = std::getenv("TMPDIR");
    std::wstring path =
        port::WindowsPathFromUnix(folder != nullptr && folder[0] == '/' ? folder : "/tmp");
    if (path.empty() || path.back() != L'\\') path += L'\\';
    // Too small a buffer: the size it needs, terminator included; the buffer is untouched.
    if (buffer == nullptr || path.size() + 1 > bufferLength)
        return static_cast<DWORD>(path.size() + 1);
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
