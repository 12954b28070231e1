#include <port/web_storage.h>

#include <cstdlib>

namespace port {
namespace {

// A base directory variable counts only when absolute, as the XDG rules say;
// otherwise the folder under the home directory is used.
std::string BaseFolder(const char* variable, const char* underHome) {
    const char* base = std::getenv(variable);
    if (base != nullptr && base[0] == '/') return base;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] == '/' ? home : "/tmp") + underHome;
}

}  // namespace

std::string WebCacheFolder() {
    return BaseFolder("XDG_CACHE_HOME", "/.cache") + "/tovraport/web";
}

std::string CookieFilePath() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share") + "/tovraport/cookies.txt";
}

}  // namespace port
