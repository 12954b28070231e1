/*
 * Checks two path-text helpers: removing every occurrence of a pattern, where an empty pattern
 * changes nothing, and adding a closing backslash only where one is missing and never to an empty
 * string.
 */
#include "base/path_text.h"

#include <gtest/gtest.h>

TEST(RemoveAll, RemovesEveryOccurrence) {
    const struct {
        const wchar_t* text;
        const wchar_t* pattern;
        const wchar_t* expected;
    } cases[] = {
        {L"2017-05-12", L"-", L"20170512"},
        {L"3.0.0.0", L".", L"3000"},
        {L"--a--", L"-", L"a"},
        {L"", L"-", L""},
        {L"abc", L"", L"abc"},
        {L"aaaa", L"aa", L""},
    };
    // Matches are taken left to right without overlap, so "aaaa" with "aa" loses both pairs and
    // leaves "".
    for (const auto& c : cases) EXPECT_EQ(RemoveAll(c.text, c.pattern), c.expected) << c.text;
}

TEST(AddBackslash, AppendsOnlyWhenMissing) {
    EXPECT_EQ(AddBackslash(L""), L"");
    EXPECT_EQ(AddBackslash(L"C:\\a"), L"C:\\a\\");
    EXPECT_EQ(AddBackslash(L"C:\\a\\"), L"C:\\a\\");
}
