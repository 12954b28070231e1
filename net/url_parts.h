// An address split into the parts a request is made of, in the fixed buffers the
// worker has always used: host 1024, user 256, password 256, path 1024
// characters (the path with its query). Scheme and extra information are not
// asked for.
#pragma once

#include "base/platform.h"

#include <string>

struct UrlParts {
    UrlParts() = default;
    // The components point into this object's own buffers.
    UrlParts(const UrlParts&) = delete;
    UrlParts& operator=(const UrlParts&) = delete;

    // False when the text is no address or a part does not fit its buffer.
    bool Crack(const std::wstring& url);

    WCHAR host[1024] = {};
    WCHAR user[256] = {};
    WCHAR password[256] = {};
    WCHAR path[1024] = {};
    URL_COMPONENTSW parts = {};
};

// The address a redirection's Location names, read against the address that was
// asked for, as a browser reads it: one with a scheme stands alone; "//host/x"
// takes the scheme of `base`; "/x" its scheme and host; "?q" its path; anything
// else its folder. Dot segments are left to the server.
std::wstring ResolveAddress(const std::wstring& base, const std::wstring& reference);

// The scheme of `url` in lower case ("http"), empty when it has none.
std::wstring SchemeOf(const std::wstring& url);
