// The one cookie store of the user: the cookie text file the browser engine keeps
// as its persistent storage (its text: inet/cookie_file.h), which this layer
// reads and writes too.
#pragma once

#include <string>

namespace port::inet {

// Stores a cookie for `host` from cookie data "name=value; path=/; expires=...;
// Secure; HttpOnly; SameSite=Lax". Data without "=" is a nameless cookie (unless
// `name` is given): it is sent as its bare value. A cookie with a control
// character in a field is refused. The file is rewritten whole and
// renamed into place under a lock that other processes of this layer respect
// too. Returns false when the store cannot be written.
bool SetCookie(const std::string& host, const std::string& name, const std::string& data);

// The "Cookie" header value for a request to `host` and `path` ("a=1; b=2"),
// empty when no stored cookie applies; Secure cookies only when `secure`.
std::string CookieHeader(const std::string& host, const std::string& path, bool secure);

}  // namespace port::inet
