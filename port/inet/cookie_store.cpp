#include "inet/cookie_store.h"

#include "inet/cookie_file.h"

#include <port/web_storage.h>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace port::inet {
namespace {

std::mutex g_storeLock;

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string StoreFolder() {
    const std::string path = port::CookieFilePath();
    return path.substr(0, path.rfind('/'));
}

// Holds the store's lock file locked for the life of the object; the lock holds
// between processes as well as between threads.
class StoreLock {
public:
    explicit StoreLock(int operation)
        : fd_(open((port::CookieFilePath() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                   0600)) {
        if (fd_ >= 0) flock(fd_, operation);
    }
    ~StoreLock() {
        if (fd_ >= 0) close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    const int fd_;
};

void MakeStoreFolder() {
    const std::string folder = StoreFolder();
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) break;
    }
}

std::vector<Cookie> Load() {
    std::ifstream in(port::CookieFilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseCookieFile(text.str());
}

bool Save(const std::vector<Cookie>& cookies) {
    MakeStoreFolder();
    // Written whole to a temporary file, then renamed: a reader never sees half a store.
    const std::string path = port::CookieFilePath();
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
        out << FormatCookieFile(cookies);
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool DomainMatches(const std::string& domain, const std::string& host) {
    if (domain[0] != '.') return domain == host;
    const std::string bare = domain.substr(1);
    return host == bare || (host.size() > domain.size() &&
                            host.compare(host.size() - domain.size(), domain.size(), domain) == 0);
}

bool PathMatches(const std::string& cookiePath, const std::string& path) {
    if (path.compare(0, cookiePath.size(), cookiePath) != 0) return false;
    return path.size() == cookiePath.size() || cookiePath.back() == '/' ||
           path[cookiePath.size()] == '/' || path[cookiePath.size()] == '?';
}

}  // namespace

bool SetCookie(const std::string& host, const std::string& name, const std::string& data) {
    Cookie cookie;
    cookie.domain = LowerAscii(host);
    std::stringstream parts(data);
    std::string part;
    std::getline(parts, part, ';');
    const size_t equals = part.find('=');
    if (!name.empty() || equals == std::string::npos) {
        cookie.name = name;
        cookie.value = Trim(part);
    } else {
        cookie.name = Trim(part.substr(0, equals));
        cookie.value = Trim(part.substr(equals + 1));
    }
    while (std::getline(parts, part, ';')) {
        const size_t sep = part.find('=');
        const std::string key = LowerAscii(Trim(part.substr(0, sep)));
        const std::string value = sep == std::string::npos ? "" : Trim(part.substr(sep + 1));
        if (key == "path" && !value.empty() && value[0] == '/') {
            cookie.path = value;
        } else if (key == "domain" && !value.empty()) {
            const std::string domain = LowerAscii(value[0] == '.' ? value.substr(1) : value);
            if (DomainMatches("." + domain, cookie.domain)) cookie.domain = "." + domain;
        } else if (key == "expires") {
            const time_t when = curl_getdate(value.c_str(), nullptr);
            if (when > 0) cookie.expires = when;
        } else if (key == "max-age") {
            cookie.expires = std::time(nullptr) + std::atoll(value.c_str());
        } else if (key == "secure") {
            cookie.secure = true;
        } else if (key == "httponly") {
            cookie.httpOnly = true;
        } else if (key == "samesite") {
            const std::string policy = LowerAscii(value);
            if (policy == "lax") cookie.sameSite = "Lax";
            if (policy == "strict") cookie.sameSite = "Strict";
        }
    }
    // A tab or a line break would spill into the file's next field or line: such a
    // cookie is refused, as browsers refuse it.
    if (cookie.domain.empty() || !FitsCookieField(cookie.domain) || !FitsCookieField(cookie.path) ||
        !FitsCookieField(cookie.name) || !FitsCookieField(cookie.value) ||
        !FitsCookieField(cookie.sameSite)) {
        return false;
    }
    std::lock_guard<std::mutex> hold(g_storeLock);
    MakeStoreFolder();
    const StoreLock locked(LOCK_EX);
    std::vector<Cookie> cookies = Load();
    cookies.erase(std::remove_if(cookies.begin(), cookies.end(),
                                 [&](const Cookie& c) {
                                     return c.unread.empty() && c.domain == cookie.domain &&
                                            c.path == cookie.path && c.name == cookie.name;
                                 }),
                  cookies.end());
    cookies.push_back(cookie);
    return Save(cookies);
}

std::string CookieHeader(const std::string& host, const std::string& path, bool secure) {
    std::vector<Cookie> cookies;
    {
        std::lock_guard<std::mutex> hold(g_storeLock);
        const StoreLock locked(LOCK_SH);
        cookies = Load();
    }
    const long long now = std::time(nullptr);
    const std::string lowerHost = LowerAscii(host);
    std::string header;
    for (const Cookie& c : cookies) {
        if (!c.unread.empty() || (c.expires != 0 && c.expires < now) || (c.secure && !secure) ||
            !DomainMatches(c.domain, lowerHost) ||
            !PathMatches(c.path, path.empty() ? "/" : path)) {
            continue;
        }
        if (!header.empty()) header += "; ";
        header += c.name.empty() ? c.value : c.name + "=" + c.value;
    }
    return header;
}

}  // namespace port::inet
