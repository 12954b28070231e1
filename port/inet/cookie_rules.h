// The rules every cookie this layer handles obeys, the page engine's own: what
// a "Set-Cookie" value (or the data of InternetSetCookieW) becomes, and which
// cookies a store may hold and send at all.
#pragma once

#include <port/cookie_jar.h>

#include <string>

namespace port::inet {

// Name and value together, at most.
constexpr size_t kMaxCookieBytes = 4096;
// Cookies of one domain a store takes; more are refused.
constexpr size_t kMaxCookiesPerDomain = 150;
// The latest expiry a cookie gets, however far its Max-Age or Expires reaches
// (the end of the year 9999, the last date the engine can hold).
constexpr long long kLatestExpiry = 253402300799;

// What an answer from `host` (an https one when `secureOrigin`) sets with the
// cookie data `data`: "name=value; Path=/; Domain=...; Expires=...; Max-Age=...;
// Secure; HttpOnly; SameSite=Lax". Data without "=" is a nameless cookie, unless
// `name` is given. False when the cookie is refused: a control character in a
// field, name and value over kMaxCookieBytes, Secure from plain http, a Domain
// that does not cover `host` or is a public suffix. An already expired cookie
// (Max-Age 0, an Expires in the past) comes back with its expiry: stored, it
// removes the cookie it replaces.
bool ParseSetCookie(const std::string& host, bool secureOrigin, const std::string& name,
                    const std::string& data, long long now, WebCookie* cookie);

// True when a store may hold `cookie`: a domain that is no public suffix, a
// path, fields that fit the file, name and value within kMaxCookieBytes.
bool IsAcceptableCookie(const WebCookie& cookie);

// True when `cookie` goes with a request to `host` (lower case) and `path`.
bool DomainMatches(const std::string& domain, const std::string& host);
bool PathMatches(const std::string& cookiePath, const std::string& path);

// The same cookie: same domain, path and name.
bool SameCookie(const WebCookie& a, const WebCookie& b);

}  // namespace port::inet
