/*
 * Pins down the text helpers: splitting on a separator of any length, reading a leading decimal
 * int and writing bytes as hex. Splitting appends to the list it is given and drops only an empty
 * last piece; an empty text or separator gives no split.
 */
#include "base/hex_text.h"
#include "base/text_parse.h"

#include <gtest/gtest.h>

#include <climits>

// Traced: "a::b:::c::" gives "a" and "b", the next "::" takes the first two of the three colons
// and leaves ":c", and the final "::" leaves an empty last piece, which is dropped; "aaa" split on
// "aa" gives "" and then "a".
TEST(SplitString, KeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
    using Pieces = std::vector<std::wstring>;
    const struct {
        const wchar_t* separator;
        const wchar_t* text;
        Pieces expected;
    } cases[] = {
        {L",", L"x,y,,z", {L"x", L"y", L"", L"z"}},
        {L",", L"x,y,", {L"x", L"y"}},
        {L",", L"", {}},
        {L",", L",", {L""}},
        {L",", L",x", {L"", L"x"}},
        {L",", L"xyz", {L"xyz"}},
        {L"-", L"2000-3000-4000", {L"2000", L"3000", L"4000"}},
        // A longer separator is found and skipped as a whole.
        {L"ab", L"xaby", {L"x", L"y"}},
        {L"ab", L"abab", {L"", L""}},
        {L"::", L"a::b:::c::", {L"a", L"b", L":c"}},
        {L"aa", L"aaa", {L"", L"a"}},
        {L"", L"xyz", {L"xyz"}},
        {L"", L"", {}},
    };
    for (const auto& c : cases) {
        Pieces pieces;
        SplitString(c.separator, c.text, pieces);
        EXPECT_EQ(pieces, c.expected) << c.text;
    }
}

TEST(SplitString, AppendsToWhatTheListHolds) {
    std::vector<std::wstring> pieces{L"old"};
    SplitString(L",", L"a,b", pieces);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"old", L"a", L"b"}));
}

// A value outside int's range reads as 0 rather than being clamped, while the two exact limits are
// kept; a sign followed by a space reads as 0.
TEST(StrToInt, ReadsTheLeadingDecimalNumber) {
    const struct {
        const wchar_t* text;
        int expected;
    } cases[] = {
        {L"3000", 3000},
        {L"abc", 0},
        {L"12abc", 12},
        {L"  42", 42},
        {L"-7", -7},
        {L"+8", 8},
        {L"", 0},
        {L"3.0.0.1", 3},
        {L"2147483647", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"2147483648", 0},
        {L"99999999999", 0},
        {L"- 5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
}

// Bytes are written in order, each as two lower-case digits with the high nibble first, so 0xab
// gives "ab".
TEST(BytesToHex, WritesLowerCaseDigitsHighNibbleFirst) {
    const unsigned char bytes[16] = {0x00, 0x01, 0x0f, 0x10, 0x7f, 0x80, 0xab, 0xcd,
                                     0xef, 0xff, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc};
    EXPECT_EQ(BytesToHex(bytes), L"00010f107f80abcdefff123456789abc");
    const unsigned char zeros[16] = {};
    EXPECT_EQ(BytesToHex(zeros), std::wstring(32, L'0'));
}
