/*
 * Covers the URL and HTML text helpers: byte-wise percent encoding and decoding, raw
 * query-parameter lookup, escaping of text placed inside an address, and HTML escaping. The code
 * page 936 cases are skipped on systems that use another ANSI page.
 */
#include "base/platform.h"
#include "base/html_text.h"
#include "base/url_text.h"

#include <gtest/gtest.h>

// Of the cases shown, only letters, digits and ~!*()' stay as they are; the marks "-", "_" and "."
// are encoded too, in lower-case hex.
TEST(UrlEncode, KeepsOnlyAlphanumericsAndSixMarks) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"a-b_c.d", "a%2db%5fc%2ed"},
        {"AZaz09~!*()'", "AZaz09~!*()'"},
        {"a b", "a%20b"},
        {"http://x/?a=1&b=2", "http%3a%2f%2fx%2f%3fa%3d1%26b%3d2"},
        {"\xe9", "%e9"},
        {"\xd6\xd0", "%d6%d0"},  // "中" in code page 936
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.text), c.expected) << c.text;
}

// Traced: in "%%41" the first "%" is followed by "%4", which is no escape, so it stays, and "%41"
// becomes "A"; decoding stops at a NUL, whether it is decoded from "%00" or already in the text.
TEST(UrlDecode, DecodesPlusAndPercentAndKeepsBrokenEscapes) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"a+b%41%4", "a bA%4"}, {"%", "%"},        {"%4", "%4"},
        {"%zz1", "%zz1"},       {"%4g", "%4g"},    {"%e4%b8%ad", "\xe4\xb8\xad"},
        {"%D6%d0", "\xd6\xd0"}, {"ab%00cd", "ab"}, {std::string("ab\0cd", 5), "ab"},
        {"%%41", "%A"},         {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlDecode(c.text), c.expected) << c.text;
}

TEST(UrlDecode, UndoesUrlEncodeForEveryByte) {
    std::string all;
    // The bytes start at 1 because a decoded NUL ends the decoded text.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(UrlDecode(UrlEncode(all)), all);
}

// The value comes back still escaped and ends at the next "&"; since the name is matched as a
// plain substring, "xname=5" is found before "name=7".
TEST(GetUrlParam, TakesTheRawValueUpToTheNextAmpersand) {
    const struct {
        const wchar_t* name;
        const wchar_t* url;
        const wchar_t* expected;
    } cases[] = {
        {L"wd_server", L"http://h/p?a=1&wd_server=123&x=1", L"123"},
        {L"wd_server", L"http://h/p?wd_server=123", L"123"},
        {L"wd_server", L"http://h/p?a=1", L""},
        {L"name", L"http://h/p?xname=5&name=7", L"5"},  // a plain substring match
        {L"u", L"http://h/p?u=%E4%B8%AD&v=1", L"%E4%B8%AD"},
        {L"u", L"http://h/p?u=&v=1", L""},
        {L"u", L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetUrlParam(c.name, c.url), c.expected) << c.url;
}

// Only characters that break an address, such as the space, "#" and '"', are escaped, in
// upper-case hex; CR and LF are dropped, and "&" and "=" stay as they are.
TEST(EscapeAddressText, KeepsPlainTextAndEncodesWhatBreaksAnAddress) {
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"tovrahub", L"tovrahub"},
        {L"a&b=c", L"a&b=c"},  // raw insertion stays raw
        {L"a b#c\"d", L"a%20b%23c%22d"},
        {L"line\r\nbreak", L"linebreak"},
        {L"2017-05-12 09:30:05", L"2017-05-12%2009:30:05"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeAddressText(c.text), c.expected) << c.text;
}

// Chinese characters are escaped as their code page 936 bytes, so "中" becomes %D6%D0.
TEST(EscapeAddressText, EncodesChineseAsItsCodePage936Bytes) {
    if (GetACP() != 936) GTEST_SKIP() << "the system's ANSI code page is not 936";
    EXPECT_EQ(EscapeAddressText(L"中"), L"%D6%D0");
    EXPECT_EQ(EscapeAddressText(L"玩家a"), L"%CD%E6%BC%D2a");
}

// Text that is already escaped is escaped again; single quotes become &#39; and backslashes become
// &#92;, so nothing in the input can close a script string.
TEST(HtmlEscape, LeavesNoMarkupQuoteOrScriptEscapeOfItsInput) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"s1 服务器", "s1 服务器"},
        {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
        {"a&amp;b", "a&amp;amp;b"},  // already escaped text is escaped again, not trusted
        {"\" onload=\"x", "&quot; onload=&quot;x"},
        {"');alert(1);//", "&#39;);alert(1);//"},
        {"\\'", "&#92;&#39;"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.expected) << c.text;
}
