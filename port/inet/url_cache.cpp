// The URL cache: the browser engine's disk cache folder (port/web_storage.h).
// Every regular file under it is one entry, named by its file URL, so cleaning
// the cache through these calls frees the engine's real files.
#include <port/errors.h>
#include <port/inet.h>
#include <port/web_storage.h>

#include "sys/errno_map.h"
#include "sys/handle_table.h"
#include "sys/path_map.h"
#include "sys/text_convert.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kFileScheme[] = "file://";

// Characters a path keeps unchanged inside its file URL.
bool KeptInUrl(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::strchr("/-._~", c) != nullptr;
}

std::string FileUrlFromPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = kFileScheme;
    for (const unsigned char c : path) {
        if (KeptInUrl(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

// The path of a file URL; empty for anything else or an escaped zero byte.
std::string PathFromFileUrl(const std::string& url) {
    const size_t scheme = sizeof(kFileScheme) - 1;
    if (url.compare(0, scheme, kFileScheme) != 0) return std::string();
    int length = 0;
    std::unique_ptr<char, decltype(&curl_free)> path(
        curl_easy_unescape(nullptr, url.c_str() + scheme, static_cast<int>(url.size() - scheme),
                           &length),
        &curl_free);
    if (!path || std::memchr(path.get(), '\0', static_cast<size_t>(length)) != nullptr) {
        return std::string();
    }
    return std::string(path.get(), static_cast<size_t>(length));
}

std::string RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// True when `path` names a file inside the cache folder itself, not something
// reached through a link or a ".." out of it.
bool InsideCache(const std::string& path) {
    const std::string cache = RealPath(port::WebCacheFolder());
    const size_t slash = path.rfind('/');
    if (cache.empty() || slash == std::string::npos) return false;
    const std::string name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return false;
    const std::string folder = RealPath(path.substr(0, slash));
    return folder == cache || folder.compare(0, cache.size() + 1, cache + "/") == 0;
}

struct CacheEntry {
    std::wstring sourceUrl;
    std::wstring localFile;
    unsigned long long size = 0;
};

// An enumeration: the entries found when it began, and the next one to hand out.
class CacheWalk : public port::KernelObject {
public:
    std::vector<CacheEntry> entries;
    size_t next = 0;
};

std::vector<CacheEntry> ListCache() {
    std::vector<CacheEntry> entries;
    std::error_code error;
    fs::recursive_directory_iterator walk(port::WebCacheFolder(),
                                          fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        std::error_code statError;
        if (!fs::is_regular_file(walk->symlink_status(statError))) continue;
        const std::string path = walk->path().string();
        CacheEntry entry;
        entry.sourceUrl = port::WideFromUtf8(FileUrlFromPath(path));
        entry.localFile = port::WindowsPathFromUnix(path);
        entry.size = walk->file_size(statError);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Copies `entry` into the caller's buffer, its texts behind the header, as
// Windows does. A buffer too small leaves it untouched and reports the size needed.
bool CopyEntry(const CacheEntry& entry, INTERNET_CACHE_ENTRY_INFOW* info, DWORD* infoSize) {
    const size_t urlBytes = (entry.sourceUrl.size() + 1) * sizeof(WCHAR);
    const size_t fileBytes = (entry.localFile.size() + 1) * sizeof(WCHAR);
    const size_t needed = sizeof(INTERNET_CACHE_ENTRY_INFOW) + urlBytes + fileBytes;
    if (info == nullptr || *infoSize < needed) {
        *infoSize = static_cast<DWORD>(needed);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    auto* texts = reinterpret_cast<unsigned char*>(info + 1);
    std::memcpy(texts, entry.sourceUrl.c_str(), urlBytes);
    std::memcpy(texts + urlBytes, entry.localFile.c_str(), fileBytes);
    *info = INTERNET_CACHE_ENTRY_INFOW{};
    info->dwStructSize = sizeof(INTERNET_CACHE_ENTRY_INFOW);
    info->lpszSourceUrlName = reinterpret_cast<LPWSTR>(texts);
    info->lpszLocalFileName = reinterpret_cast<LPWSTR>(texts + urlBytes);
    info->CacheEntryType = NORMAL_CACHE_ENTRY;
    info->dwSizeLow = static_cast<DWORD>(entry.size);
    info->dwSizeHigh = static_cast<DWORD>(entry.size >> 32);
    *infoSize = static_cast<DWORD>(needed);
    return true;
}

// Hands out the walk's next entry, or says there is none.
bool NextEntry(CacheWalk& walk, INTERNET_CACHE_ENTRY_INFOW* info, DWORD* infoSize) {
    if (walk.next >= walk.entries.size()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return false;
    }
    if (!CopyEntry(walk.entries[walk.next], info, infoSize)) return false;
    ++walk.next;
    return true;
}

}  // namespace

HANDLE FindFirstUrlCacheEntryW(LPCWSTR urlSearchPattern, LPINTERNET_CACHE_ENTRY_INFOW entryInfo,
                               LPDWORD entryInfoSize) {
    if (entryInfoSize == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Cookies and history are not kept in this cache: a pattern asking for
    // them ("cookie:", "visited:") finds nothing.
    auto walk = std::make_shared<CacheWalk>();
    if (urlSearchPattern == nullptr || std::wcscmp(urlSearchPattern, L"*.*") == 0) {
        walk->entries = ListCache();
    }
    if (!NextEntry(*walk, entryInfo, entryInfoSize)) return nullptr;
    return port::AddHandle(walk);
}

BOOL FindNextUrlCacheEntryW(HANDLE enumHandle, LPINTERNET_CACHE_ENTRY_INFOW entryInfo,
                            LPDWORD entryInfoSize) {
    const auto walk = port::LookupHandleAs<CacheWalk>(enumHandle);
    if (!walk || entryInfoSize == nullptr) {
        SetLastError(walk ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return NextEntry(*walk, entryInfo, entryInfoSize) ? TRUE : FALSE;
}

BOOL FindCloseUrlCache(HANDLE enumHandle) {
    if (!port::LookupHandleAs<CacheWalk>(enumHandle) || !port::RemoveHandle(enumHandle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteUrlCacheEntryW(LPCWSTR urlName) {
    if (urlName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only a name this cache handed out is deleted: a file URL of a regular file
    // inside the cache folder. Anything else is not an entry.
    const std::string path = PathFromFileUrl(port::Utf8FromWide(urlName));
    struct stat info {};
    if (path.empty() || !InsideCache(path) || ::lstat(path.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (::unlink(path.c_str()) != 0) return port::FailWithErrno();
    return TRUE;
}
