// The text of the cookie file the browser engine keeps as its persistent storage,
// which this layer reads and writes too. A line holds domain, sub-domains flag,
// path, Secure flag, expiry, name, value and the SameSite policy, tab-separated;
// an HttpOnly cookie's line starts with "#HttpOnly_". Every field and flag of
// every line survives a read and a write, and lines that do not read as a cookie
// are kept as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace port::inet {

struct Cookie {
    std::string domain;  // lower case; a leading "." means "and every sub-domain"
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;
    long long expires = 0;  // seconds since 1970; 0 for a session cookie
    std::string name;
    std::string value;
    std::string sameSite = "None";  // "None", "Lax" or "Strict", as the file writes it
    std::string unread;             // a line that does not parse, kept as it was
};

// The cookies of a file's text, in file order; comments and empty lines go.
std::vector<Cookie> ParseCookieFile(std::string_view text);

// The file's text for `cookies`, with its heading comment.
std::string FormatCookieFile(const std::vector<Cookie>& cookies);

// True when `text` can stand in a field of the file: no tab, line break or
// other control character.
bool FitsCookieField(std::string_view text);

// Host names and attribute names compare without case, in ASCII only.
std::string LowerAscii(std::string text);

}  // namespace port::inet
