/*
 * Converts between Unix paths and Z:-drive Windows paths, escaping any literal backslash in a Unix
 * name so it cannot be mistaken for a separator.
 */
#include "sys/path_map.h"

#include "sys/text_convert.h"

#include <algorithm>

namespace port {

std::wstring WindowsPathFromUnix(const std::string& path) {
    std::wstring wide = WideFromUtf8KeepingBytes(path);
    std::replace(wide.begin(), wide.end(), L'\\', static_cast<wchar_t>(kByteEscape + '\\'));
    // This runs after the escaping step, otherwise the new separators would be escaped as well.
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    if (!wide.empty() && wide[0] == L'\\') wide.insert(0, L"Z:");
    return wide;
}

std::string UnixPathFromWindows(const std::wstring& path) {
    std::wstring rest = path;
    if (rest.size() >= 2 && rest[1] == L':') {
        if (rest[0] != L'Z' && rest[0] != L'z') return std::string();
        rest.erase(0, 2);
        // A bare "Z:" becomes the root, so it maps to "/".
        if (rest.empty()) rest = L"\\";
    }
    std::replace(rest.begin(), rest.end(), L'\\', L'/');
    return Utf8FromWideKeepingBytes(rest);
}

}  // namespace port
