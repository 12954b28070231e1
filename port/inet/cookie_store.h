// The one cookie store of the user: a Netscape-format text file that any
// process of the user (this layer, the browser engine) may read and write.
#pragma once

#include <string>

namespace port::inet {

// Stores a cookie for `host` from cookie data "name=value; path=/; expires=...".
// Data without "=" is a nameless cookie (unless `name` is given): it is sent as
// its bare value. Returns false when the store cannot be written.
bool SetCookie(const std::string& host, const std::string& name, const std::string& data);

// The "Cookie" header value for a request to `host` and `path` ("a=1; b=2"),
// empty when no stored cookie applies.
std::string CookieHeader(const std::string& host, const std::string& path);

}  // namespace port::inet
