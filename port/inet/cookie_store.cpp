#include "inet/cookie_store.h"

#include "inet/cookie_file.h"
#include "inet/cookie_rules.h"

#include <port/cookie_jar.h>
#include <port/web_storage.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <vector>

namespace port::inet {
namespace {

// A file larger than this is no cookie file the engine wrote: it is not read.
constexpr off_t kMaxFileBytes = 64 << 20;

// Guards the state below; never held while the engine's store is asked.
std::mutex g_lock;
CookieJar* g_engine = nullptr;
// What this process's requests were given while no engine's store took it.
std::vector<WebCookie> g_ours;
// The engine's file as it last read whole.
std::vector<WebCookie> g_lastFile;

CookieJar* EngineStore() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_engine;
}

// The whole text of the engine's file; false when it cannot be read whole. No
// file at all (or no place for one) is an empty store. Only a regular file is
// read, opened without blocking: a FIFO or a device there is a failed read.
bool ReadCookieFile(std::string* text) {
    text->clear();
    const std::string path = port::CookieFilePath();
    if (path.empty()) return true;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT;
    struct stat info {};
    bool whole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes;
    if (whole) {
        text->resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        while (got < text->size()) {
            const ssize_t n = read(fd, &(*text)[got], text->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        whole = got == text->size();
    }
    close(fd);
    return whole;
}

// The engine's file under what this process's requests were given. A failed or
// short read leaves the last whole one in force: it never empties the store.
std::vector<WebCookie> FileAndOurs() {
    std::string text;
    const bool read = ReadCookieFile(&text);
    std::lock_guard<std::mutex> hold(g_lock);
    if (read) {
        g_lastFile = ParseCookieFile(text);
        g_lastFile.erase(std::remove_if(g_lastFile.begin(), g_lastFile.end(),
                                        [](const WebCookie& c) { return !IsAcceptableCookie(c); }),
                         g_lastFile.end());
    }
    std::vector<WebCookie> cookies = g_lastFile;
    for (const WebCookie& ours : g_ours) {
        cookies.erase(std::remove_if(cookies.begin(), cookies.end(),
                                     [&](const WebCookie& c) { return SameCookie(c, ours); }),
                      cookies.end());
        cookies.push_back(ours);
    }
    return cookies;
}

// Every cookie of the store: the engine's, or, without its answer, the file's and ours.
std::vector<WebCookie> Held() {
    std::vector<WebCookie> cookies;
    if (CookieJar* engine = EngineStore(); engine != nullptr && engine->All(&cookies))
        return cookies;
    return FileAndOurs();
}

bool Expired(const WebCookie& cookie, long long now) {
    return cookie.expires != 0 && cookie.expires <= now;
}

std::string Bare(const std::string& domain) {
    return domain.substr(!domain.empty() && domain[0] == '.' ? 1 : 0);
}

// A Secure cookie of that name whose domain and path cover the new one's stays
// as it is against plain http.
bool ShieldsSecureCookie(const WebCookie& held, const WebCookie& cookie, long long now) {
    return held.secure && !Expired(held, now) && held.name == cookie.name &&
           (DomainMatches(held.domain, Bare(cookie.domain)) ||
            DomainMatches(cookie.domain, Bare(held.domain))) &&
           PathMatches(held.path, cookie.path);
}

}  // namespace

bool SetCookie(const std::string& host, bool secureOrigin, const std::string& name,
               const std::string& data) {
    const long long now = std::time(nullptr);
    WebCookie cookie;
    if (!ParseSetCookie(host, secureOrigin, name, data, now, &cookie)) return false;
    const std::vector<WebCookie> held = Held();
    size_t sameDomain = 0;
    bool replaces = false;
    for (const WebCookie& c : held) {
        if (!secureOrigin && ShieldsSecureCookie(c, cookie, now)) return false;
        if (Expired(c, now)) continue;
        replaces = replaces || SameCookie(c, cookie);
        if (Bare(c.domain) == Bare(cookie.domain)) ++sameDomain;
    }
    if (!replaces && !Expired(cookie, now) && sameDomain >= kMaxCookiesPerDomain) return false;
    if (CookieJar* engine = EngineStore(); engine != nullptr && engine->Add(cookie)) return true;
    std::lock_guard<std::mutex> hold(g_lock);
    g_ours.erase(std::remove_if(g_ours.begin(), g_ours.end(),
                                [&](const WebCookie& c) { return SameCookie(c, cookie); }),
                 g_ours.end());
    g_ours.push_back(cookie);
    return true;
}

std::string CookieHeader(const std::string& host, const std::string& path, bool secure) {
    const long long now = std::time(nullptr);
    const std::string lowerHost = LowerAscii(host);
    std::string header;
    for (const WebCookie& c : Held()) {
        if (Expired(c, now) || (c.secure && !secure) || !DomainMatches(c.domain, lowerHost) ||
            !PathMatches(c.path, path.empty() ? "/" : path) || !IsAcceptableCookie(c)) {
            continue;
        }
        if (!header.empty()) header += "; ";
        header += c.name.empty() ? c.value : c.name + "=" + c.value;
    }
    return header;
}

}  // namespace port::inet

namespace port {

std::vector<WebCookie> UseCookieJar(CookieJar* jar) {
    std::lock_guard<std::mutex> hold(inet::g_lock);
    inet::g_engine = jar;
    std::vector<WebCookie> given;
    given.swap(inet::g_ours);
    return given;
}

}  // namespace port
