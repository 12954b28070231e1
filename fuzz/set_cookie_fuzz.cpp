// The cookies an answer sets ("Set-Cookie", or the data given to
// InternetSetCookieW) come from any server: whatever the host and the text, a
// cookie taken obeys the engine's rules. Its domain covers the host that set
// it and is no public suffix, it is Secure only from https, name and value
// stay within 4 KiB, no field can spill into another line of the cookie file,
// and its expiry lies between 1970 and the end of the year 9999, however large
// its Max-Age.
#include "fuzz/fuzz_support.h"
#include "inet/cookie_file.h"
#include "inet/cookie_rules.h"

#include <string>

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = fuzz::Parts(data, size, 3);
    const std::string host = port::inet::LowerAscii(parts[0]);
    const bool secureOrigin = size > 0 && (data[0] & 1) != 0;
    // Now, or the latest moment a 64-bit clock holds: no sum may overflow.
    for (const long long now : {1765670400LL, 0x7FFFFFFFFFFFFFFFLL}) {
        port::WebCookie cookie;
        if (!port::inet::ParseSetCookie(host, secureOrigin, parts[1], parts[2], now, &cookie))
            continue;
        Require(port::inet::IsAcceptableCookie(cookie), "a cookie taken is one a store holds");
        Require(port::inet::DomainMatches(cookie.domain, host), "its domain covers its host");
        Require(!cookie.secure || secureOrigin, "Secure only from https");
        Require(cookie.name.size() + cookie.value.size() <= port::inet::kMaxCookieBytes,
                "at most 4 KiB");
        Require(cookie.expires >= 0 && cookie.expires <= port::inet::kLatestExpiry,
                "an expiry the engine can hold");
        Require(!cookie.path.empty() && cookie.path[0] == '/', "a path from the root");
    }
    return 0;
}
