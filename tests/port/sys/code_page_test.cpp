// Code page 936 (GBK) and UTF-8 conversions with the Windows rules for sizes and
// bad input. Code page 936 is named outright: the ANSI code page of a Windows
// test machine is not necessarily 936.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kGbk = 936;

// Converts in two passes: the first call with no buffer returns the byte count needed, the second
// fills a string of that size. The length is given explicitly, so no terminator is counted or
// written; empty text makes the first call return 0 and gives an empty string.
std::string Narrow(UINT codePage, const std::wstring& text, BOOL* usedDefault = nullptr,
                   const char* defaultChar = nullptr) {
    const int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, defaultChar, usedDefault);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        defaultChar, usedDefault);
    return out;
}

// The same two-pass conversion the other way, with flags passed to both calls.
std::wstring Wide(UINT codePage, const std::string& bytes, DWORD flags = 0) {
    const int size = MultiByteToWideChar(codePage, flags, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(),
                        size);
    return out;
}

// Each case is checked in both directions, so a mapping that is right only one way still fails.
TEST(CodePage, ChineseTextRoundTrips) {
    const struct {
        UINT codePage;
        const wchar_t* text;
        const char* bytes;
    } cases[] = {
        {kGbk, L"中", "\xD6\xD0"},
        {kGbk, L"中文 abc", "\xD6\xD0\xCE\xC4 abc"},
        {kGbk, L"Velmora游戏", "Velmora\xD3\xCE\xCF\xB7"},
        {CP_UTF8, L"中文", "\xE4\xB8\xAD\xE6\x96\x87"},
        {CP_UTF8, L"é", "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(c.codePage, c.text), c.bytes) << c.text;
        EXPECT_EQ(Wide(c.codePage, c.bytes), c.text) << c.text;
    }
}

TEST(CodePage, LengthsAndBuffers) {
    // -1 takes the terminator along and counts it.
    EXPECT_EQ(MultiByteToWideChar(kGbk, 0, "\xD6\xD0", -1, nullptr, 0), 2);
    // With an explicit length of 2 the two bytes form one character and no terminator is counted,
    // so 1 rather than the 2 of the -1 call above.
    EXPECT_EQ(MultiByteToWideChar(kGbk, 0, "\xD6\xD0", 2, nullptr, 0), 1);
    // Two bytes for the character plus one for the terminator taken along by -1 gives 3.
    EXPECT_EQ(WideCharToMultiByte(kGbk, 0, L"中", -1, nullptr, 0, nullptr, nullptr), 3);
    // UTF-8 takes three bytes for this character, and the explicit length of 1 adds no terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"中", 1, nullptr, 0, nullptr, nullptr), 3);

    WCHAR wide[4] = {L'#', L'#', L'#', L'#'};
    // The count written includes the terminator; the last two slots keep '#', but the std::wstring
    // stops at the terminator.
    EXPECT_EQ(MultiByteToWideChar(kGbk, 0, "\xD6\xD0", -1, wide, 4), 2);
    EXPECT_EQ(std::wstring(wide), L"中");

    char small[2];
    SetLastError(0);
    // The character and terminator need 3 bytes and only 2 are given, so the call fails outright
    // instead of writing part of the text.
    EXPECT_EQ(WideCharToMultiByte(kGbk, 0, L"中", -1, small, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    SetLastError(0);
    // "ab" with its terminator needs 3 wide characters and the buffer holds 2.
    EXPECT_EQ(MultiByteToWideChar(kGbk, 0, "ab", -1, wide, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

// Each result is computed inside the table, so the last error is checked separately below on one
// call only.
TEST(CodePage, RefusesEmptyAndMissingInput) {
    WCHAR wide[8];
    char narrow[8];
    const struct {
        const char* what;
        int result;
    } cases[] = {
        {"empty input", MultiByteToWideChar(kGbk, 0, "a", 0, wide, 8)},
        {"null input", MultiByteToWideChar(kGbk, 0, nullptr, 1, wide, 8)},
        {"empty wide input", WideCharToMultiByte(kGbk, 0, L"a", 0, narrow, 8, nullptr, nullptr)},
        {"negative buffer", MultiByteToWideChar(kGbk, 0, "a", 1, wide, -1)},
    };
    // An input length of 0, a null input and a negative buffer size each make the call fail and
    // return 0.
    for (const auto& c : cases) EXPECT_EQ(c.result, 0) << c.what;
    SetLastError(0);
    MultiByteToWideChar(kGbk, 0, "a", 0, wide, 8);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CodePage, CharactersGbkLacksBecomeTheDefaultCharacter) {
    BOOL used = FALSE;
    // The flag is set to TRUE when a character had to be replaced by the default one.
    EXPECT_EQ(Narrow(kGbk, L"a\x0E01z", &used), "a?z");  // a Thai letter
    EXPECT_TRUE(used);
    // Preset to TRUE so the check below proves the call sets it back to FALSE when nothing was
    // replaced.
    used = TRUE;
    EXPECT_EQ(Narrow(kGbk, L"abc", &used), "abc");
    EXPECT_FALSE(used);
    // A given default character is used instead of "?".
    EXPECT_EQ(Narrow(kGbk, L"\x0E01", &used, "*"), "*");
    EXPECT_TRUE(used);
}

TEST(CodePage, InvalidInputFailsOnlyWhenAskedTo) {
    const struct {
        UINT codePage;
        std::string bytes;
    } cases[] = {
        {CP_UTF8, "a\xFF"},
        {CP_UTF8, "\xE4\xB8"},  // cut short
        {CP_UTF8, "\xC0\xAF"},  // overlong
        {kGbk, "a\xD6"},        // a lead byte at the end
    };
    // MB_ERR_INVALID_CHARS makes even the size query fail, while the same bytes without the flag
    // still convert to non-empty text.
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(c.codePage, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                      static_cast<int>(c.bytes.size()), nullptr, 0),
                  0)
            << c.bytes;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << c.bytes;
        EXPECT_GT(Wide(c.codePage, c.bytes).size(), 0u) << c.bytes;
    }
    // UTF-8 puts one U+FFFD for each longest start of a valid sequence; code page
    // 936 puts "?" for a lead byte and the byte after it.
    const struct {
        UINT codePage;
        std::string bytes;
        std::wstring text;
    } replaced[] = {
        {CP_UTF8,
         "a\xFF"
         "b",
         L"a\xFFFD"
         L"b"},
        {CP_UTF8, "\xE4\xB8", L"\xFFFD"},
        {CP_UTF8, "\xC0\xAF", L"\xFFFD\xFFFD"},
        {kGbk, "a\xD6", L"a?"},
        {kGbk, "\x81\x20", L"?"},
    };
    // For example, \xC0\xAF gives two U+FFFD: \xC0 starts no valid sequence, so each byte is
    // replaced on its own; in code page 936, \x81 takes the following \x20 with it and both become
    // a single "?".
    for (const auto& c : replaced) EXPECT_EQ(Wide(c.codePage, c.bytes), c.text) << c.bytes;
}

}  // namespace
