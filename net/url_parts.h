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
