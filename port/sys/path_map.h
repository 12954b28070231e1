// Windows paths inside the client, Unix paths underneath: drive Z: is the root
// "/", as under Wine. Other drives do not exist here.
#pragma once

#include <string>

namespace port {

// "/home/a/b" gives "Z:\home\a\b".
std::wstring WindowsPathFromUnix(const std::string& path);

// "Z:\home\a\b" (or "z:/home/a/b") gives "/home/a/b"; a relative path keeps being
// relative with "/" separators; another drive gives an empty text.
std::string UnixPathFromWindows(const std::wstring& path);

}  // namespace port
