/*
 * Table tests for the address helpers: reading a URL's scheme and host, judging whether a host is
 * loopback or unspecified, and spotting script or blank addresses.
 */
#include "base/address_rules.h"

#include <gtest/gtest.h>

// Schemes come back lower-case, with leading blanks and controls skipped and tabs and line breaks
// removed; a scheme that starts with a digit, holds a blank or is empty gives "".
TEST(AddressScheme, ReadsTheSchemeAsABrowserDoes) {
    const struct {
        const wchar_t* url;
        const wchar_t* scheme;
    } cases[] = {
        {L"http://a.example/", L"http"},
        {L"JavaScript:alert(1)", L"javascript"},
        {L"  \x01javascript:x", L"javascript"},  // blanks and controls before it do not count
        {L"java\tscr\nipt:x", L"javascript"},    // nor tabs and line breaks inside
        {L"view-source+x.1:y", L"view-source+x.1"},
        {L"1http://a", L""},
        {L"no scheme", L""},
        {L"a b:c", L""},
        {L":x", L""},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressScheme(c.url), c.scheme) << c.url;
}

// Hosts are lower-cased and percent-decoded, with the user info before "@" and the port dropped. A
// "?" or "#" ends the host before any later "@". Backslashes act as slashes, and missing or extra
// slashes are tolerated for http. A custom scheme has a host only after "//", and IPv6 hosts keep
// their brackets.
TEST(AddressHost, FindsTheHostBehindUserPortAndSlashes) {
    const struct {
        const wchar_t* url;
        const wchar_t* host;
    } cases[] = {
        {L"http://A.Example/x", L"a.example"},
        {L"https://user:pw@a.example:8080/x?y#z", L"a.example"},
        {L"http://a.example?x=http://127.0.0.1/", L"a.example"},
        {L"http://a.example#@127.0.0.1", L"a.example"},
        {L"http://127.0.0.1@a.example/", L"a.example"},
        {L"http://a.example@127.0.0.1/", L"127.0.0.1"},
        {L"http:\\\\127.0.0.1\\x", L"127.0.0.1"},
        {L"http:127.0.0.1/x", L"127.0.0.1"},
        {L"HTTP:///localhost/", L"localhost"},
        {L"http://%31%32%37.0.0.1/", L"127.0.0.1"},
        {L"http://[::1]:8080/", L"[::1]"},
        {L"http://[::1]/", L"[::1]"},
        {L"ws://h:1", L"h"},
        {L"custom://h/x", L"h"},
        {L"custom:h/x", L""},
        {L"mailto:a@b", L""},
        {L"about:blank", L""},
        {L"/relative", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressHost(c.url), c.host) << c.url;
}

// Local means localhost or a name under it, or any address in the 127 block in dotted, short, hex,
// octal or single-number form, or all zeros. Bracketed IPv6 loopback, unspecified, IPv4-mapped 127
// and zoned loopback also count. A part out of range, extra parts, trailing text or a malformed
// IPv6 form makes it false.
TEST(IsLocalHost, JudgesTheHostNotTheText) {
    const struct {
        const wchar_t* host;
        bool local;
    } cases[] = {
        {L"localhost", true},
        {L"LOCALHOST.", true},
        {L"app.localhost", true},
        {L"localhost.example", false},
        {L"notlocalhost", false},
        {L"127.0.0.1", true},
        {L"127.0.0.2", true},
        {L"127.255.255.254", true},
        {L"127.1", true},
        {L"0x7f.0.0.1", true},
        {L"0177.0.0.1", true},
        {L"2130706433", true},
        {L"0x7f000001", true},
        {L"127.0.0.1.", true},
        {L"0.0.0.0", true},
        {L"0", true},
        {L"128.0.0.1", false},
        {L"126.255.255.255", false},
        {L"127.0.0.256", false},
        {L"127.0.0.1.5", false},
        {L"1.2.3.4.5", false},
        {L"127.0.0.1x", false},
        {L"08.0.0.1", false},  // not an address ("8" is no octal digit): a name
        {L"a.example", false},
        {L"[::1]", true},
        {L"[0:0:0:0:0:0:0:1]", true},
        {L"[::]", true},
        {L"[::ffff:127.0.0.1]", true},
        {L"[::ffff:7f00:1]", true},
        {L"[::1%25eth0]", true},
        {L"[::2]", false},
        {L"[1::1]", false},
        {L"[::ffff:8.8.8.8]", false},
        {L"[:::1]", false},
        {L"[::1::]", false},
        {L"[1:2:3:4:5:6:7:8:9]", false},
        {L"::1", false},  // without brackets no IPv6 host
        {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLocalHost(c.host), c.local) << c.host;
}

// Matches the javascript and vbscript schemes in any case, and about:blank only when nothing, "#"
// or "?" follows it.
TEST(IsScriptOrBlankAddress, ParsesTheSchemeInAnyCase) {
    const struct {
        const wchar_t* url;
        bool script;
    } cases[] = {
        {L"javascript:void(0)", true},
        {L"JavaScript:alert(1)", true},
        {L" jAvAsCrIpT:x", true},
        {L"java\nscript:x", true},
        {L"vbscript:x", true},
        {L"about:blank", true},
        {L"About:Blank#top", true},
        {L"about:blank?x", true},
        {L"about:blankx", false},
        {L"about:home", false},
        {L"javascript", false},  // no scheme: an ordinary (relative) address
        {L"http://a.example/javascript:x", false},
        {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsScriptOrBlankAddress(c.url), c.script) << c.url;
}
