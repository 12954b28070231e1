// Where a redirection leads: a Location read against the address asked for.
#include "net/url_parts.h"

#include <gtest/gtest.h>

namespace {

// Resolves a reference against a base address. A reference with a scheme is kept as written, with
// no check on which scheme; "//" takes only the base's scheme; a relative path replaces the last
// segment of the base path. A slash inside the base's query does not count as part of its path.
TEST(ResolveAddress, ReadsALocationAsABrowserDoes) {
    const struct {
        const wchar_t* base;
        const wchar_t* reference;
        const wchar_t* resolved;
    } cases[] = {
        {L"http://h:8/a/b?q=1", L"https://other/x", L"https://other/x"},
        {L"http://h:8/a/b?q=1", L"HTTP://Other/x", L"HTTP://Other/x"},
        {L"http://h:8/a/b?q=1", L"//other:9/x", L"http://other:9/x"},
        {L"https://h/a/b", L"/c/d?e=f", L"https://h/c/d?e=f"},
        {L"http://h:8/a/b?q=1", L"c", L"http://h:8/a/c"},
        {L"http://h:8/a/b/?q=1", L"c?d", L"http://h:8/a/b/c?d"},
        {L"http://h:8/a/b?q=1", L"?r=2", L"http://h:8/a/b?r=2"},
        {L"http://h:8", L"?r=2", L"http://h:8/?r=2"},
        {L"http://h:8", L"c", L"http://h:8/c"},
        {L"http://h:8/a?x=/y", L"c", L"http://h:8/c"},
        {L"http://h/a/b", L"", L"http://h/a/b"},
        {L"http://h/a/b#f", L"#g", L"http://h/a/b#g"},
        {L"http://h/a", L"file:///etc/passwd", L"file:///etc/passwd"},
        {L"http://h/a", L"javascript:alert(1)", L"javascript:alert(1)"},
    };
    for (const auto& c : cases) {
        // The message prints the lengths of the two strings rather than the wide text itself.
        EXPECT_EQ(ResolveAddress(c.base, c.reference), c.resolved)
            << std::wstring(c.base).size() << " " << std::wstring(c.reference).size();
    }
}

// The scheme comes back in lower case and may contain '+'. It must start with a letter and end at
// a colon that comes before any '/' or '?'; otherwise the result is empty.
TEST(ResolveAddress, SchemeIsFoundOnlyBeforeAnyPathCharacter) {
    const struct {
        const wchar_t* url;
        const wchar_t* scheme;
    } cases[] = {
        {L"http://h/", L"http"}, {L"HtTpS://h/", L"https"},
        {L"FILE:///x", L"file"}, {L"svn+ssh://h", L"svn+ssh"},
        {L"/a:b", L""},          {L"a/b:c", L""},
        {L"1http://h", L""},     {L":x", L""},
        {L"nocolon", L""},       {L"?a:b", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(SchemeOf(c.url), c.scheme);
}

}  // namespace
