// LoadStringW's rules for copying, cutting and the read-only pointer, checked
// against the program's two strings.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

const HINSTANCE kModule = GetModuleHandleW(nullptr);

struct CopyCase {
    UINT id;
    int bufferSize;
    int result;
    const wchar_t* text;  // what the buffer holds afterwards
};

TEST(StringResources, CopiesCutsAndTerminates) {
    const CopyCase cases[] = {
        {103, 100, 16, L"VelmoraDunhallow"},
        {109, 100, 11, L"TovraHavlen"},
        {103, 17, 16, L"VelmoraDunhallow"},  // exactly room for the terminator
        {103, 16, 15, L"VelmoraDunhallo"},   // one short: cut, still terminated
        {109, 5, 4, L"Tovr"},
        {109, 2, 1, L"T"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " into " << c.bufferSize);
        wchar_t buffer[128];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(LoadStringW(kModule, c.id, buffer, c.bufferSize), c.result);
        EXPECT_EQ(std::wstring(buffer), c.text);
        EXPECT_EQ(buffer[c.bufferSize], L'#');  // nothing written past the buffer
    }
}

TEST(StringResources, ZeroSizeGivesAReadOnlyPointerToTheText) {
    const wchar_t* text = nullptr;
    EXPECT_EQ(LoadStringW(kModule, 103, reinterpret_cast<LPWSTR>(&text), 0), 16);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, 16), L"VelmoraDunhallow");
}

TEST(StringResources, MissingStringsGiveZero) {
    // 104 shares the bundle of 103 but is empty; 5000's bundle does not exist.
    for (UINT id : {104u, 96u, 5000u}) {
        SCOPED_TRACE(id);
        wchar_t buffer[8] = L"x";
        EXPECT_EQ(LoadStringW(kModule, id, buffer, 8), 0);
        const wchar_t* text = nullptr;
        EXPECT_EQ(LoadStringW(kModule, id, reinterpret_cast<LPWSTR>(&text), 0), 0);
    }
}

TEST(StringResources, NullBufferGivesZero) {
    EXPECT_EQ(LoadStringW(kModule, 103, nullptr, 10), 0);
}

}  // namespace
