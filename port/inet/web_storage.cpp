#include <port/web_storage.h>

#include <cstdlib>

namespace port {
namespace {

// A base directory variable counts only when absolute, as the XDG rules say;
// otherwise the folder under the home directory is used. Without either there
// is no folder: nothing of the user's goes where everyone may look (/tmp).
std::string BaseFolder(const char* variable, const char* underHome) {
    const char* base = std::getenv(variable);
    if (base != nullptr && base[0] == '/') return base;
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? home + std::string(underHome) : std::string();
}

std::string InFolder(const std::string& folder, const char* name) {
    return folder.empty() ? folder : folder + name;
}

}  // namespace

std::string WebCacheFolder() {
    return InFolder(BaseFolder("XDG_CACHE_HOME", "/.cache"), "/tovraport/web");
}

std::string CookieFilePath() {
    return InFolder(BaseFolder("XDG_DATA_HOME", "/.local/share"), "/tovraport/cookies.txt");
}

}  // namespace port
