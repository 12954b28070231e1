/*
 * Converts text between UTF-16 and the ANSI code page: Chinese text both ways through code page
 * 936, which is skipped where the system uses another page, and ASCII on any page. A null input
 * must return false and leave the caller's string unchanged.
 */
#include "base/ansi_text.h"
#include "base/platform.h"

#include <gtest/gtest.h>

// The client's code page is 936 on the systems it is made for (Linux: always).
TEST(AnsiText, ConvertsChineseThroughCodePage936BothWays) {
    const struct {
        const wchar_t* wide;
        const char* ansi;
    } cases[] = {
        {L"中", "\xd6\xd0"},
        {L"提示", "\xcc\xe1\xca\xbe"},
        {L"Velmora游戏", "Velmora\xd3\xce\xcf\xb7"},
        {L"plain", "plain"},
        {L"", ""},
    };
    // Each case's bytes are the code page 936 encoding, so on any other page the expected values
    // do not hold.
    if (GetACP() != 936) GTEST_SKIP() << "the system's ANSI code page is not 936";
    for (const auto& c : cases) {
        std::string narrow;
        ASSERT_TRUE(WideToAnsi(c.wide, narrow));
        EXPECT_EQ(narrow, c.ansi);
        std::wstring wide;
        ASSERT_TRUE(AnsiToWide(c.ansi, wide));
        EXPECT_EQ(wide, c.wide);
    }
}

TEST(AnsiText, NullInputLeavesTheOutputAlone) {
    std::string narrow = "kept";
    EXPECT_FALSE(WideToAnsi(nullptr, narrow));
    EXPECT_EQ(narrow, "kept");
    std::wstring wide = L"kept";
    EXPECT_FALSE(AnsiToWide(nullptr, wide));
    EXPECT_EQ(wide, L"kept");
}

TEST(AnsiText, AsciiRoundTripsOnAnyCodePage) {
    std::wstring all;
    // The range starts at 1 because a NUL would end the C string handed to WideToAnsi.
    for (wchar_t c = 1; c < 0x80; ++c) all += c;
    std::string narrow;
    ASSERT_TRUE(WideToAnsi(all.c_str(), narrow));
    // Every ASCII character must become exactly one byte.
    ASSERT_EQ(narrow.size(), all.size());
    std::wstring back;
    ASSERT_TRUE(AnsiToWide(narrow.c_str(), back));
    EXPECT_EQ(back, all);
}
