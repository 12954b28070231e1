#include "inet/cookie_rules.h"

#include "inet/cookie_file.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <libpsl.h>

#include <algorithm>
#include <sstream>

namespace port::inet {
namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsAddress(const std::string& host) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, host.c_str(), bytes) == 1 ||
           inet_pton(AF_INET6, host.c_str(), bytes) == 1;
}

// The public suffix list the engine's network library uses: the system's file
// when it is newer than the library's own copy.
bool IsPublicSuffix(const std::string& domain) {
    static const psl_ctx_t* const list = [] {
        const psl_ctx_t* latest = psl_latest(nullptr);
        return latest != nullptr ? latest : psl_builtin();
    }();
    // Without a list nothing counts as one: no cookie of a named host is lost.
    return list != nullptr &&
           psl_is_public_suffix2(list, domain.c_str(), PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE) != 0;
}

// Seconds from `now` to the expiry `maxAge` names, saturated at kLatestExpiry;
// false when `text` is no (signed) decimal number, which leaves the attribute out.
bool MaxAgeExpiry(const std::string& text, long long now, long long* expires) {
    size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) return false;
    long long seconds = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        if (seconds < kLatestExpiry) seconds = seconds * 10 + (text[at] - '0');
    }
    // Zero and below: expired at once, the earliest moment there is.
    if (text[0] == '-' || seconds == 0) {
        *expires = 1;
        return true;
    }
    *expires = seconds >= kLatestExpiry - now ? kLatestExpiry : now + seconds;
    return true;
}

}  // namespace

bool DomainMatches(const std::string& domain, const std::string& host) {
    if (domain.empty()) return false;
    if (domain[0] != '.') return domain == host;
    return host.compare(0, std::string::npos, domain, 1, std::string::npos) == 0 ||
           (host.size() > domain.size() &&
            host.compare(host.size() - domain.size(), domain.size(), domain) == 0);
}

bool PathMatches(const std::string& cookiePath, const std::string& path) {
    if (cookiePath.empty() || path.compare(0, cookiePath.size(), cookiePath) != 0) return false;
    return path.size() == cookiePath.size() || cookiePath.back() == '/' ||
           path[cookiePath.size()] == '/' || path[cookiePath.size()] == '?';
}

bool SameCookie(const WebCookie& a, const WebCookie& b) {
    return a.domain == b.domain && a.path == b.path && a.name == b.name;
}

bool IsAcceptableCookie(const WebCookie& cookie) {
    const std::string bare = cookie.domain.substr(cookie.domain[0] == '.' ? 1 : 0);
    if (bare.empty() || (!IsAddress(bare) && IsPublicSuffix(bare))) return false;
    if (cookie.path.empty() || cookie.path[0] != '/') return false;
    if (cookie.name.size() + cookie.value.size() > kMaxCookieBytes) return false;
    // A tab or a line break would spill into the file's next field or line.
    return FitsCookieField(cookie.domain) && FitsCookieField(cookie.path) &&
           FitsCookieField(cookie.name) && FitsCookieField(cookie.value) &&
           FitsCookieField(cookie.sameSite);
}

bool ParseSetCookie(const std::string& host, bool secureOrigin, const std::string& name,
                    const std::string& data, long long now, WebCookie* cookie) {
    *cookie = WebCookie();
    // A name that starts with "." is no host: it would read as a domain.
    if (host.empty() || host[0] == '.') return false;
    cookie->domain = LowerAscii(host);
    std::stringstream parts(data);
    std::string part;
    std::getline(parts, part, ';');
    const size_t equals = part.find('=');
    if (!name.empty() || equals == std::string::npos) {
        cookie->name = name;
        cookie->value = Trim(part);
    } else {
        cookie->name = Trim(part.substr(0, equals));
        cookie->value = Trim(part.substr(equals + 1));
    }
    bool hasMaxAge = false;
    while (std::getline(parts, part, ';')) {
        const size_t sep = part.find('=');
        const std::string key = LowerAscii(Trim(part.substr(0, sep)));
        const std::string value = sep == std::string::npos ? "" : Trim(part.substr(sep + 1));
        if (key == "path" && !value.empty() && value[0] == '/') {
            cookie->path = value;
        } else if (key == "domain" && !value.empty()) {
            const std::string domain = LowerAscii(value[0] == '.' ? value.substr(1) : value);
            // A domain that does not cover the host that set it makes the cookie
            // another site's: refused, not narrowed to the host.
            if (!DomainMatches("." + domain, cookie->domain)) return false;
            // An address is its own and only domain.
            if (IsAddress(cookie->domain)) {
                if (domain != cookie->domain) return false;
            } else {
                cookie->domain = "." + domain;
            }
        } else if (key == "expires" && !hasMaxAge) {
            const long long when = curl_getdate(value.c_str(), nullptr);
            // -1 is a date that does not read; before 1970 is long expired.
            if (when > 0) cookie->expires = std::min<long long>(when, kLatestExpiry);
            if (when == 0 || when < -1) cookie->expires = 1;
        } else if (key == "max-age" && !value.empty()) {
            // Max-Age wins over Expires, wherever it stands.
            hasMaxAge = MaxAgeExpiry(value, now, &cookie->expires) || hasMaxAge;
        } else if (key == "secure") {
            cookie->secure = true;
        } else if (key == "httponly") {
            cookie->httpOnly = true;
        } else if (key == "samesite") {
            const std::string policy = LowerAscii(value);
            if (policy == "lax") cookie->sameSite = "Lax";
            if (policy == "strict") cookie->sameSite = "Strict";
        }
    }
    if (cookie->secure && !secureOrigin) return false;
    return IsAcceptableCookie(*cookie);
}

}  // namespace port::inet
