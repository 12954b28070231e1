// The cookie file is written by the browser engine and can be edited or damaged
// by anything else: whatever it holds, reading it never fails, no field of a
// cookie carries a tab or a line break from another field or line, every cookie
// read has a domain and a path, and the matching of domains and paths that
// decides where a cookie goes stays inside the texts it compares.
#include "fuzz/fuzz_support.h"
#include "inet/cookie_file.h"
#include "inet/cookie_rules.h"

#include <string>

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const port::WebCookie& c : port::inet::ParseCookieFile(text)) {
        Require(!c.domain.empty(), "a cookie has a domain");
        Require(!c.path.empty(), "a cookie has a path");
        // Only the HttpOnly mark keeps such a line from reading as a comment.
        Require(c.httpOnly || c.domain[0] != '#', "a cookie's line is no comment");
        for (const std::string* field : {&c.domain, &c.path, &c.name, &c.value, &c.sameSite}) {
            Require(field->find_first_of("\t\n") == std::string::npos,
                    "no field holds a tab or a line break");
        }
        const std::string host = c.domain.substr(c.domain[0] == '.' ? 1 : 0);
        Require(host.empty() || port::inet::DomainMatches(c.domain, host),
                "a cookie goes to its own host");
        if (c.path[0] == '/')
            Require(port::inet::PathMatches(c.path, c.path + "/x"),
                    "a cookie goes below its own path");
        port::inet::IsAcceptableCookie(c);
    }
    return 0;
}
