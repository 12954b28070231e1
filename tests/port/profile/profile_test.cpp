// INI files as Windows reads and writes them.
#include "base/platform.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Read(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                  const wchar_t* fallback, DWORD size = 260, DWORD* count = nullptr) {
    // The buffer has one slot more than the size passed to the call, and every slot starts as '#'.
    // The call never touches the last slot, so a value the call left unterminated would come back
    // longer than the reported count and fail the count checks.
    std::wstring buffer(size + 1, L'#');
    const DWORD n =
        GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, file.c_str());
    if (count != nullptr) *count = n;
    // The string is built up to the first NUL, so whatever follows the terminator in the buffer is
    // dropped.
    return std::wstring(buffer.c_str());
}

// The first [Common] section is the one that is read, so its Refer wins over the one in [common]
// further down. Only Dup's first line counts, and "[ Spaced ]" with Unix line ends is still found
// as "Spaced".
const char kSettings[] =
    "[Common]\r\n"
    "Refer = tovra hub  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "HalfQuoted=\"open\r\n"
    "Single='x'\r\n"
    "Lone=\"\r\n"
    "Mixed=\"a' \r\n"
    "Inner=\"a\" b\r\n"
    "Empty=\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    "  Indented  =  yes\r\n"
    "Equals=a=b\r\n"
    "[common]\r\n"
    "Refer=second section\r\n"
    "[ Spaced ]\n"
    "Key=unix line end\n"
    "[Other]\r\n"
    "Key=other\r\n";

// Surrounding blanks are trimmed. A value in matching quotes of either kind loses them and keeps
// its inner spaces. A quote with no partner, as in HalfQuoted, Lone and Mixed, stays part of the
// value, and so do quotes that do not close the value, as in Inner. A fallback loses its trailing
// blanks, and a null fallback reads as empty.
TEST(PrivateProfileString, ReadsByTheWindowsRules) {
    ScratchFolder folder;
    folder.WriteBytes(L"a.ini", kSettings);
    const std::wstring file = folder.Path(L"a.ini");
    const struct {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* fallback;
        const wchar_t* expected;
    } cases[] = {
        {L"Common", L"Refer", L"d", L"tovra hub"},
        {L"COMMON", L"rEFER", L"d", L"tovra hub"},
        {L"Common", L"Quoted", L"d", L"  spaced  "},
        {L"Common", L"HalfQuoted", L"d", L"\"open"},
        {L"Common", L"Single", L"d", L"x"},
        {L"Common", L"Lone", L"d", L"\""},
        {L"Common", L"Mixed", L"d", L"\"a'"},
        {L"Common", L"Inner", L"d", L"\"a\" b"},
        {L"Common", L"Empty", L"d", L""},
        {L"Common", L"Dup", L"d", L"first"},
        {L"Common", L"Indented", L"d", L"yes"},
        {L"Common", L"Equals", L"d", L"a=b"},
        {L"Common", L"Missing", L"fallback", L"fallback"},
        {L"Common", L"Missing", L"fallback   ", L"fallback"},
        {L"Common", L"Missing", nullptr, L""},
        {L"Spaced", L"Key", L"d", L"unix line end"},
        {L"Other", L"Key", L"d", L"other"},
        {L"Nowhere", L"Key", L"d", L"d"},
    };
    for (const auto& c : cases) {
        DWORD count = 0;
        const std::wstring value = Read(file, c.section, c.key, c.fallback, 260, &count);
        EXPECT_EQ(value, c.expected) << c.section << L"/" << c.key;
        // The count is the number of characters written without the terminator, so it must equal
        // the length of the string Read rebuilt.
        EXPECT_EQ(count, value.size()) << c.section << L"/" << c.key;
    }
}

// The value is 300 characters long. With size 260 the call keeps 259 of them and writes its
// terminator in the last slot. With size 1 only the terminator fits, so the count is 0. A fallback
// is cut the same way: size 5 gives "0123" and a count of 4.
TEST(PrivateProfileString, TruncatesToTheBuffer) {
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"long.ini");
    folder.WriteBytes(L"long.ini", "[S]\r\nLong=" + std::string(300, 'x') + "\r\n");
    const struct {
        const wchar_t* key;
        const wchar_t* fallback;
        DWORD size;
        DWORD expectedCount;
    } cases[] = {
        {L"Long", L"", 260, 259},
        {L"Long", L"", 2, 1},
        {L"Long", L"", 1, 0},
        {L"Missing", L"0123456789", 5, 4},
        {L"Missing", L"0123456789", 11, 10},
    };
    for (const auto& c : cases) {
        DWORD count = 0;
        const std::wstring value = Read(file, L"S", c.key, c.fallback, c.size, &count);
        EXPECT_EQ(count, c.expectedCount) << c.key << L" " << c.size;
        // Checking the length as well as the count shows that the terminator was written right at
        // the counted position.
        EXPECT_EQ(value.size(), c.expectedCount) << c.key << L" " << c.size;
    }
}

TEST(PrivateProfileString, ListsSectionsAndKeys) {
    ScratchFolder folder;
    folder.WriteBytes(L"list.ini", "[One]\r\na=1\r\nb=2\r\n[Two]\r\nc=3\r\n");
    const std::wstring file = folder.Path(L"list.ini");
    WCHAR buffer[64];
    // With no section name the call lists the section names, each ending in a NUL, followed by one
    // more NUL. Here n is 8 (3+1+3+1) and leaves out the final NUL, which is why n + 1 characters
    // are compared.
    DWORD n = GetPrivateProfileStringW(nullptr, nullptr, L"", buffer, 64, file.c_str());
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(std::wstring(buffer, n + 1), std::wstring(L"One\0Two\0\0", 9));
    // A section name without a key lists that section's keys, and the section name is matched
    // without regard to case.
    n = GetPrivateProfileStringW(L"one", nullptr, L"", buffer, 64, file.c_str());
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::wstring(buffer, n + 1), std::wstring(L"a\0b\0\0", 5));
    // Too small: the list is cut and ends with two terminators; the count is the size minus two.
    n = GetPrivateProfileStringW(nullptr, nullptr, L"", buffer, 6, file.c_str());
    EXPECT_EQ(n, 4u);
    // "One" and its NUL fill four of the six slots and the last two hold the terminators, so "Two"
    // is left out whole rather than cut.
    EXPECT_EQ(std::wstring(buffer, 6), std::wstring(L"One\0\0\0", 6));
}

// Reading starts with an optional sign. It then takes decimal digits, "0x" hex, "0o" octal or "0b"
// binary, and stops at the first character that does not fit. "0X", "- 5" and "abc" give 0, "1e3"
// gives 1 and "010" stays decimal 10. Only an empty or missing value gives the default, and quotes
// are removed first. Big wraps around: 4294967297 - 2^32 = 1.
TEST(PrivateProfileInt, ReadsNumbersAsWindowsDoes) {
    ScratchFolder folder;
    folder.WriteBytes(L"n.ini",
                      "[N]\r\nPlain=42\r\nNegative=-5\r\nPlus=+7\r\nHex=0x10\r\nTrailing=12abc\r\n"
                      "Letters=abc\r\nEmpty=\r\nQuoted=\"9\"\r\nBig=4294967297\r\nUpperHex=0X1F\r\n"
                      "NegativeHex=-0x10\r\nOctal=0o17\r\nBinary=0b11\r\nLeadingZero=010\r\n"
                      "Exponent=1e3\r\nHexTail=0x1g\r\nSpacedSign=- 5\r\n");
    const std::wstring file = folder.Path(L"n.ini");
    const struct {
        const wchar_t* key;
        UINT expected;
    } cases[] = {
        {L"Plain", 42},       {L"Negative", static_cast<UINT>(-5)},
        {L"Plus", 7},         {L"Hex", 16},
        {L"UpperHex", 0},     {L"NegativeHex", static_cast<UINT>(-16)},
        {L"Octal", 15},       {L"Binary", 3},
        {L"LeadingZero", 10}, {L"Exponent", 1},
        {L"HexTail", 1},      {L"SpacedSign", 0},
        {L"Trailing", 12},    {L"Letters", 0},
        {L"Empty", 77},       {L"Quoted", 9},
        {L"Big", 1},          {L"Missing", 77},
    };
    for (const auto& c : cases) {
        // The call returns a UINT, so negative results are compared as their unsigned form; for
        // example -5 is 4294967291.
        EXPECT_EQ(GetPrivateProfileIntW(L"N", c.key, 77, file.c_str()), c.expected) << c.key;
    }
}

TEST(WritePrivateProfileString, WritesDeletesAndKeepsTheRest) {
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"w.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"Refer", L"abc", file.c_str()));
    // Writing to a file that does not exist creates it with CRLF line ends, the section line first
    // and then the key.
    EXPECT_EQ(folder.ReadBytes(L"w.ini"), "[Common]\r\nRefer=abc\r\n");
    // Section and key are matched without regard to case, so this write replaces Refer's value
    // instead of adding a second key.
    ASSERT_TRUE(WritePrivateProfileStringW(L"common", L"REFER", L"def", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"Count", L"1", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Other", L"Key", L"v", file.c_str()));
    EXPECT_EQ(Read(file, L"Common", L"Refer", L"x"), L"def");
    EXPECT_EQ(Read(file, L"Common", L"Count", L"x"), L"1");
    EXPECT_EQ(Read(file, L"Other", L"Key", L"x"), L"v");

    // A null value deletes the key, a null key the whole section.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"Count", nullptr, file.c_str()));
    EXPECT_EQ(Read(file, L"Common", L"Count", L"gone"), L"gone");
    EXPECT_EQ(Read(file, L"Common", L"Refer", L"x"), L"def");
    // The [Other] section must survive the removal of [Common].
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(Read(file, L"Common", L"Refer", L"gone"), L"gone");
    EXPECT_EQ(Read(file, L"Other", L"Key", L"x"), L"v");
}

// A new key goes at the end of its section; comments and other sections stay.
TEST(WritePrivateProfileString, AddsKeysToTheirSection) {
    ScratchFolder folder;
    folder.WriteBytes(L"k.ini", "; comment\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    const std::wstring file = folder.Path(L"k.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"z", L"3", file.c_str()));
    const std::string text = folder.ReadBytes(L"k.ini");
    // rfind(..., 0) == 0 checks that the text starts with this string, so z=3 must come right
    // after x=1, before the blank line, and the comment above [A] must be kept.
    EXPECT_EQ(text.rfind("; comment\r\n[A]\r\nx=1\r\nz=3\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("[B]\r\ny=2\r\n"), std::string::npos) << text;
    EXPECT_EQ(Read(file, L"B", L"y", L"d"), L"2");
}

// A file that starts with a UTF-16LE byte-order mark keeps any text, on every system.
TEST(WritePrivateProfileString, ChineseTextRoundTripsInAUtf16File) {
    ScratchFolder folder;
    // The file holds only the UTF-16LE byte-order mark, so every later write is in UTF-16LE.
    folder.WriteBytes(L"cn.ini", "\xFF\xFE");
    const std::wstring file = folder.Path(L"cn.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(L"通用", L"名字", L"中文测试", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"Refer", L"游戏", file.c_str()));
    EXPECT_EQ(Read(file, L"通用", L"名字", L""), L"中文测试");
    // Matching without regard to case also applies to section and key names stored in a UTF-16
    // file.
    EXPECT_EQ(Read(file, L"common", L"refer", L""), L"游戏");
    const std::string bytes = folder.ReadBytes(L"cn.ini");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // 中文 in UTF-16LE.
    EXPECT_NE(bytes.find(std::string("\x2D\x4E\x87\x65", 4)), std::string::npos);
}

TEST(PrivateProfile, BadFilesGiveDefaults) {
    ScratchFolder folder;
    const char junk[] = "\0\xFF[\x01=\n\xC3(\r[]]=\0=";
    // sizeof junk - 1 drops only the terminator of the literal, so the NUL bytes inside it reach
    // the file.
    folder.WriteBytes(L"junk.ini", std::string(junk, sizeof junk - 1));
    folder.WriteBytes(L"empty.ini", "");
    // A folder that has an .ini name can be neither read nor written as a file.
    CreateDirectoryW(folder.Path(L"dir.ini").c_str(), nullptr);
    for (const wchar_t* name : {L"junk.ini", L"empty.ini", L"dir.ini", L"missing.ini"}) {
        const std::wstring file = folder.Path(name);
        EXPECT_EQ(Read(file, L"Common", L"Refer", L"tovrahub"), L"tovrahub") << name;
        EXPECT_EQ(GetPrivateProfileIntW(L"Common", L"RunCount", 3, file.c_str()), 3u) << name;
    }
    // Writing into a folder that does not exist fails and creates nothing.
    const std::wstring lost = folder.Path(L"no\\such\\folder.ini");
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", L"v", lost.c_str()));
    // Reading back gives the default, which shows that the failed write left no file behind.
    EXPECT_EQ(Read(lost, L"S", L"k", L"d"), L"d");
}

}  // namespace
