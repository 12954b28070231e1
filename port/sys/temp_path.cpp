// The temp folder of the user alone. $TMPDIR, when set, is the user's own choice
// and is taken as it is. Otherwise a shared folder such as /tmp would let another
// local user plant a link or a file under a name the client writes, so the temp
// folder is one of the user's own under $XDG_RUNTIME_DIR or /tmp:
// "tovraport-<uid>", made with mode 0700 and taken only when it is a real folder
// (no link), owned by the user and closed to everyone else. When something else
// holds that name, a folder with a fresh random name is made instead, once per
// process and parent.
#include <port/errors.h>
#include <port/files.h>

#include "sys/path_map.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>

namespace {

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

// The private folder under `parent`; empty when none can be made.
std::string PrivateFolderUnder(const std::string& parent) {
    const std::string path = parent + "/tovraport-" + std::to_string(geteuid());
    mkdir(path.c_str(), 0700);  // an existing one is checked like a new one
    if (IsPrivateFolder(path)) return path;
    static std::mutex lock;
    static std::map<std::string, std::string> fresh;
    std::lock_guard<std::mutex> hold(lock);
    std::string& made = fresh[parent];
    if (made.empty() || !IsPrivateFolder(made)) {
        std::string pattern = path + "-XXXXXX";
        made = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    }
    return made;
}

std::string TempFolder() {
    const char* chosen = std::getenv("TMPDIR");
    if (chosen != nullptr && chosen[0] == '/') return chosen;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        const std::string folder = PrivateFolderUnder(runtime);
        if (!folder.empty()) return folder;
    }
    return PrivateFolderUnder("/tmp");
}

}  // namespace

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
    const std::string folder = TempFolder();
    if (folder.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    std::wstring path = port::WindowsPathFromUnix(folder);
    if (path.empty() || path.back() != L'\\') path += L'\\';
    // Too small a buffer: the size it needs, terminator included; the buffer is untouched.
    if (buffer == nullptr || path.size() + 1 > bufferLength)
        return static_cast<DWORD>(path.size() + 1);
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
