// The user's one cookie store as this layer sees it (port/cookie_jar.h): the
// page engine's own store when the engine runs in this process; otherwise the
// engine's persistent file, read only, under what this process's requests were
// given. The rules of inet/cookie_rules.h hold for every cookie.
#pragma once

#include <string>

namespace port::inet {

// Stores a cookie an answer from `host` set (an https answer when
// `secureOrigin`), from cookie data as inet/cookie_rules.h reads it. A cookie
// from plain http never replaces a Secure one of its name, and a domain takes
// no more than kMaxCookiesPerDomain. False when the cookie is refused.
bool SetCookie(const std::string& host, bool secureOrigin, const std::string& name,
               const std::string& data);

// The "Cookie" header value for a request to `host` and `path` ("a=1; b=2"),
// empty when no stored cookie applies; Secure cookies only when `secure`.
std::string CookieHeader(const std::string& host, const std::string& path, bool secure);

}  // namespace port::inet
