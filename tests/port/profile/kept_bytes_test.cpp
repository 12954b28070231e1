// Settings files as players' machines leave them: a stray half of a UTF-16
// surrogate pair, a byte that is not UTF-8, lines ending in CR alone, a code
// page 936 file, a path that is no file at all. What cannot be decoded is kept
// byte for byte, it never changes how the rest reads, and a write changes the
// bytes of its own line only.
#include "base/platform.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

std::string Utf16(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::wstring Read(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
    WCHAR buffer[260];
    GetPrivateProfileStringW(section, key, L"(default)", buffer, 260, file.c_str());
    return buffer;
}

TEST(KeptBytes, WhatDoesNotDecodeIsKeptAndTheRestReadsAndWritesAsBefore) {
    const std::string strayHalf =
        Utf16(u"[Install]\r\nGUID=0123456789ABCDEF0123456789ABCDEF\r\n;") +
        std::string("\x00\xD8", 2) + Utf16(u"x\r\n[Hosts]\r\nLogin=127.0.0.1:8080\r\n");
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;  // read before the write
        std::string written;   // the file after RunCount=5 is written into [Common]
    } cases[] = {
        {"UTF-16 with half a surrogate pair", "\xFF\xFE" + strayHalf, L"Hosts", L"Login",
         L"127.0.0.1:8080", "\xFF\xFE" + strayHalf + Utf16(u"\r\n[Common]\r\nRunCount=5\r\n")},
        {"UTF-8 with a byte that is not UTF-8",
         "[Common]\r\nRefer=\xE6\xB8\xB8\xE6\x88\x8F\r\nNote=a\xFF"
         "b\r\n[Hosts]\r\nLogin=h\r\n",
         L"Common", L"Refer", L"游戏",
         "[Common]\r\nRefer=\xE6\xB8\xB8\xE6\x88\x8F\r\nNote=a\xFF"
         "b\r\nRunCount=5\r\n[Hosts]\r\nLogin=h\r\n"},
        {"UTF-8 cut inside a character", "[Common]\r\nNote=\xE6\xB8\r\nRefer=r\r\n", L"Common",
         L"Refer", L"r", "[Common]\r\nNote=\xE6\xB8\r\nRefer=r\r\nRunCount=5\r\n"},
        {"CR line ends", "[Common]\rRunCount=4\rRefer=r\r", L"Common", L"RunCount", L"4",
         "[Common]\rRunCount=5\rRefer=r\r"},
        {"LF line ends", "[Common]\nRunCount=4\nRefer=r\n", L"Common", L"Refer", L"r",
         "[Common]\nRunCount=5\nRefer=r\n"},
        {"no line end after the last line", "[Common]\nRefer=r", L"Common", L"Refer", L"r",
         "[Common]\nRefer=r\nRunCount=5\n"},
        {"code page 936", "[Common]\r\nRefer=\xD3\xCE\xCF\xB7\r\n", L"Common", L"Refer", L"游戏",
         "[Common]\r\nRefer=\xD3\xCE\xCF\xB7\r\nRunCount=5\r\n"},
        {"UTF-8 with a mark and a bad byte", "\xEF\xBB\xBF[Common]\r\nRefer=\xC3\r\n", L"Common",
         L"Refer", L"\xDCC3", "\xEF\xBB\xBF[Common]\r\nRefer=\xC3\r\nRunCount=5\r\n"},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        folder.WriteBytes(L"k.ini", c.bytes);
        const std::wstring file = folder.Path(L"k.ini");
        EXPECT_EQ(Read(file, c.section, c.key), c.value) << c.what;
        EXPECT_TRUE(WritePrivateProfileStringW(L"Common", L"RunCount", L"5", file.c_str()))
            << c.what;
        EXPECT_EQ(folder.ReadBytes(L"k.ini"), c.written) << c.what;
        EXPECT_EQ(Read(file, L"Common", L"RunCount"), L"5") << c.what;
    }
}

// A byte that is not UTF-8 in a value: the value reads with it, and writing what
// was read gives the same bytes, so nothing changes.
TEST(KeptBytes, AValueReadWithAStrayByteWritesBackUnchanged) {
    ScratchFolder folder;
    const std::string bytes = "[Common]\r\nUID=a\xB4z\r\n";
    folder.WriteBytes(L"v.ini", bytes);
    const std::wstring file = folder.Path(L"v.ini");
    const std::wstring value = Read(file, L"Common", L"UID");
    ASSERT_EQ(value.size(), 3u);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"UID", value.c_str(), file.c_str()));
    EXPECT_EQ(folder.ReadBytes(L"v.ini"), bytes);
}

// A path that names a FIFO, a device or a folder reads as no file at once, and
// is never written through.
TEST(KeptBytes, OnlyARegularFileIsReadOrWritten) {
    ScratchFolder folder;
    const std::string fifo = folder.Native(L"fifo.ini").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.Native(L"zero.ini").c_str()), 0);
    ASSERT_TRUE(CreateDirectoryW(folder.Path(L"dir.ini").c_str(), nullptr));
    for (const wchar_t* name : {L"fifo.ini", L"zero.ini", L"dir.ini"}) {
        const std::wstring file = folder.Path(name);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Read(file, L"Common", L"RunCount"), L"(default)") << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FILE_TYPE)) << name;
        EXPECT_FALSE(WritePrivateProfileStringW(L"Common", L"RunCount", L"1", file.c_str()))
            << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FILE_TYPE)) << name;
        // Generous: a read that waited on the FIFO or read the device would not end.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << name;
    }
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(lstat(folder.Native(L"zero.ini").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

}  // namespace
