// The text of the cookie file the browser engine keeps as its persistent storage,
// which this layer reads (the engine alone writes it). A line holds domain,
// sub-domains flag, path, Secure flag, expiry, name, value and the SameSite
// policy, tab-separated; an HttpOnly cookie's line starts with "#HttpOnly_".
#pragma once

#include <port/cookie_jar.h>

#include <string>
#include <string_view>
#include <vector>

namespace port::inet {

// The cookies of a file's text, in file order; comments, empty lines and lines
// that do not read as a cookie go. An empty path reads as "/", as the engine
// reads it.
std::vector<WebCookie> ParseCookieFile(std::string_view text);

// True when `text` can stand in a field of the file: no tab, line break or
// other control character.
bool FitsCookieField(std::string_view text);

// Host names and attribute names compare without case, in ASCII only.
std::string LowerAscii(std::string text);

}  // namespace port::inet
