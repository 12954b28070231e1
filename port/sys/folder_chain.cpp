/*
 * Makes each folder of an absolute path from the top down, allowing ones that already exist, then
 * confirms the whole path is a folder.
 */
#include "sys/folder_chain.h"

#include <sys/stat.h>

#include <cerrno>

namespace port {

bool MakeFolderChain(const std::string& path, mode_t mode) {
    // Searching from 1 keeps the root slash from giving an empty prefix; npos makes the last
    // prefix the full path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace port
