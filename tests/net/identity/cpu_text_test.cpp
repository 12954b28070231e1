// The processor text: its format, and no text for a process that may not run on
// every processor.
#include "base/platform.h"
#include "net/identity/cpu_id_text.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace {

TEST(FormatCpuIdText, FourRegistersInUpperCaseHexadecimal) {
    struct Case {
        unsigned registers[4];
        std::wstring text;
    } cases[] = {
        {{0x000306C3, 0x00100800, 0x7FFAFBBF, 0xBFEBFBFF}, L"000306C3-00100800-7FFAFBBF-BFEBFBFF"},
        {{0, 0, 0, 0}, L"00000000-00000000-00000000-00000000"},
        {{0xFFFFFFFF, 0xA, 0xbc, 0x1}, L"FFFFFFFF-0000000A-000000BC-00000001"},
    };
    for (const Case& c : cases) {
        wchar_t text[36];
        FormatCpuIdText(c.registers, text);
        EXPECT_EQ(std::wstring(text), c.text);
    }
}

bool IsCpuText(const std::wstring& text) {
    if (text.size() != 35) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i % 9 == 8;
        if (dash ? text[i] != L'-'
                 : !(std::iswdigit(text[i]) || (text[i] >= L'A' && text[i] <= L'F'))) {
            return false;
        }
    }
    return true;
}

// One sequence, because the text is cached for the rest of the process once read.
TEST(GetCpuIdText, NoTextUnderANarrowMaskThenTheCachedText) {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask));
    wchar_t text[36] = {};
    if (systemMask & ~DWORD_PTR{1}) {
        ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), 1));
        EXPECT_FALSE(GetCpuIdText(text));
        ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), processMask));
    }
    ASSERT_TRUE(GetCpuIdText(text));
    EXPECT_TRUE(IsCpuText(text)) << text;
    // The mask is back as it was.
    DWORD_PTR after = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &after, &systemMask));
    EXPECT_EQ(after, processMask);
    // From the cache: also under a narrow mask now.
    const std::wstring first = text;
    if (systemMask & ~DWORD_PTR{1}) SetProcessAffinityMask(GetCurrentProcess(), 1);
    wchar_t again[36] = {};
    EXPECT_TRUE(GetCpuIdText(again));
    EXPECT_EQ(std::wstring(again), first);
    SetProcessAffinityMask(GetCurrentProcess(), processMask);
}

}  // namespace
