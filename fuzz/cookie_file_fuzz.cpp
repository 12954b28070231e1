// The cookie file is written by the browser engine and by this client, and can be
// edited or damaged by anything else: whatever it holds, reading it never fails,
// a read file written again reads back to the same text, and no field of a
// cookie can carry a tab or a line break into another field or line.
#include "fuzz/fuzz_support.h"
#include "inet/cookie_file.h"

#include <string>

using fuzz::Require;
using port::inet::Cookie;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<Cookie> cookies = port::inet::ParseCookieFile(text);
    for (const Cookie& c : cookies) {
        if (!c.unread.empty()) {
            Require(c.unread.find('\n') == std::string::npos, "a kept line is one line");
            continue;
        }
        Require(!c.domain.empty(), "a cookie has a domain");
        // Only the HttpOnly mark keeps such a line from reading as a comment.
        Require(c.httpOnly || c.domain[0] != '#', "a cookie's line is no comment");
        for (const std::string* field : {&c.domain, &c.path, &c.name, &c.value, &c.sameSite}) {
            Require(field->find_first_of("\t\n") == std::string::npos,
                    "no field holds a tab or a line break");
        }
    }
    const std::string written = port::inet::FormatCookieFile(cookies);
    const std::vector<Cookie> again = port::inet::ParseCookieFile(written);
    Require(again.size() == cookies.size(), "every cookie and kept line is read back");
    Require(port::inet::FormatCookieFile(again) == written, "a written file reads back the same");
    return 0;
}
