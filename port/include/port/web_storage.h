// Where the user's web data lives on Linux, shared by this layer's WinINet
// subset and the browser engine: both open the same files, so the URL cache
// enumerates what the engine cached and both send the same cookies.
#pragma once

#include <string>

namespace port {

// The browser engine's disk cache folder: $XDG_CACHE_HOME/tovraport/web, or
// ~/.cache/tovraport/web; empty without a home folder. The folder need not
// exist yet.
std::string WebCacheFolder();

// The cookie store, a Netscape-format text file: $XDG_DATA_HOME/tovraport/cookies.txt,
// or ~/.local/share/tovraport/cookies.txt; empty without a home folder. The
// file need not exist yet.
std::string CookieFilePath();

}  // namespace port
