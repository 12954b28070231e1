// The conversions at the edges of their input: a lead byte with nothing after
// it, UTF-8 beyond U+10FFFF, halves of surrogate pairs. Each is an error when the
// caller asks for one and a replacement otherwise, and a text given with length
// -1 always comes back terminated. (Linux only: wide characters are 32 bits here.)
#include "base/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kGbk = 936;

TEST(CodePageLimits, BadInputIsAnErrorOnlyWhenAskedAndAlwaysTerminated) {
    const struct {
        UINT codePage;
        std::string bytes;  // without the terminator, which -1 adds
        std::wstring text;  // without the terminator
    } cases[] = {
        {kGbk, "a\xD6", L"a?"},
        {kGbk, "\x81", L"?"},
        {CP_UTF8, "\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},  // U+110000
        {CP_UTF8, "\xF5\x80\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {CP_UTF8, "\xF8\x88\x80\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD"},
        {CP_UTF8, "a\xED\xA0\x80", L"a\xFFFD\xFFFD\xFFFD"},  // a high surrogate
        {CP_UTF8, "\xED\xB0\x80z", L"\xFFFD\xFFFD\xFFFDz"},  // a low one
        {CP_UTF8, "\xE4\xB8", L"\xFFFD"},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(
            MultiByteToWideChar(c.codePage, MB_ERR_INVALID_CHARS, c.bytes.c_str(), -1, nullptr, 0),
            0)
            << c.bytes;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << c.bytes;

        const int size = MultiByteToWideChar(c.codePage, 0, c.bytes.c_str(), -1, nullptr, 0);
        ASSERT_EQ(size, static_cast<int>(c.text.size() + 1)) << c.bytes;
        std::wstring out(static_cast<size_t>(size) + 1, L'#');
        ASSERT_EQ(MultiByteToWideChar(c.codePage, 0, c.bytes.c_str(), -1, out.data(), size), size);
        EXPECT_EQ(out[static_cast<size_t>(size) - 1], L'\0') << c.bytes;
        EXPECT_EQ(std::wstring(out.c_str()), c.text) << c.bytes;
    }
}

TEST(CodePageLimits, CharactersNoUnicodeTextHoldsAreErrorsOrReplaced) {
    for (const wchar_t bad : {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDC00),
                              static_cast<wchar_t>(0x110000)}) {
        const std::wstring text = std::wstring(L"a") + bad;
        SetLastError(0);
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0,
                                      nullptr, nullptr),
                  0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
        char utf8[8] = "#######";
        ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, 8, nullptr, nullptr), 5);
        EXPECT_EQ(std::string(utf8), "a\xEF\xBF\xBD");
        char gbk[8] = "#######";
        BOOL used = FALSE;
        ASSERT_EQ(WideCharToMultiByte(kGbk, 0, text.c_str(), -1, gbk, 8, nullptr, &used), 3);
        EXPECT_EQ(std::string(gbk), "a?");
        EXPECT_TRUE(used);
    }
}

}  // namespace
