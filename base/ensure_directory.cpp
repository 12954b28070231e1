/*
 * Builds a folder path level by level, each prefix ending at a backslash, then checks or creates
 * the full path.
 */
#include "base/ensure_directory.h"

#include "base/platform.h"

#include <string>

bool EnsureDirectory(const wchar_t* path) {
    if (!path) return false;
    const std::wstring whole(path);
    for (size_t at = whole.find(L'\\'); at != std::wstring::npos; at = whole.find(L'\\', at + 1)) {
        const std::wstring prefix = whole.substr(0, at + 1);
        if (!PathFileExistsW(prefix.c_str())) CreateDirectoryW(prefix.c_str(), nullptr);
    }
    if (PathFileExistsW(whole.c_str())) return true;
    return CreateDirectoryW(whole.c_str(), nullptr) != FALSE;
}
