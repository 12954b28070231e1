// Windows paths inside the client, Unix paths underneath: drive Z: is the root
// "/", as under Wine. Other drives do not exist here.
//
// A Unix name may hold any byte but "/" and NUL; a Windows path takes "\" as a
// separator and holds text. So a "\" inside a Unix name, and every byte that is
// not UTF-8, travels as the lone surrogate U+DC00 + the byte (see
// WideFromUtf8KeepingBytes) and comes back as that byte: the round trip gives
// the same Unix path, byte for byte.
#pragma once

#include <string>

namespace port {

// "/home/a/b" gives "Z:\home\a\b".
std::wstring WindowsPathFromUnix(const std::string& path);

// "Z:\home\a\b" (or "z:/home/a/b") gives "/home/a/b"; a relative path keeps being
// relative with "/" separators; another drive gives an empty text.
std::string UnixPathFromWindows(const std::wstring& path);

}  // namespace port
