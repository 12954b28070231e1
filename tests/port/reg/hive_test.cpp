// The registry's file lies in the user's folder, where any program may edit it.
// A key line no registry call could have written is damage: it is skipped with
// its values, and what stands around it is kept. The registry calls refuse such
// paths in the first place.
#include "base/platform.h"

#include "reg/hive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Levels(size_t count) {
    std::wstring path = L"k";
    for (size_t i = 1; i < count; ++i) path += L"\\k";
    return path;
}

std::string Utf8(const std::wstring& text) {
    return std::string(text.begin(), text.end());  // the paths here are ASCII
}

TEST(HiveFile, KeyLinesNoRegistryCallCouldWriteAreSkippedWithTheirValues) {
    const struct {
        std::wstring path;
        bool kept;
    } cases[] = {
        {L"Software\\Tovra", true},
        {L"Software\\\\Tovra", false},  // an empty name
        {L"Software\\", false},
        {std::wstring(255, L'n'), true},
        {std::wstring(256, L'n'), false},
        {Levels(512), true},
        {Levels(513), false},
        {std::wstring(4000, L'\\'), false},
    };
    for (const auto& c : cases) {
        const std::string text = "[Before]\n\"v\"=dword:00000001\n\n[" + Utf8(c.path) +
                                 "]\n\"v\"=dword:00000002\n\n[After]\n\"v\"=dword:00000003\n";
        const port::Hive hive = port::Hive::Parse(text);
        EXPECT_EQ(hive.HasKey(c.path), c.kept) << Utf8(c.path).substr(0, 40);
        if (c.kept) {
            EXPECT_NE(hive.FindValue(c.path, L"v"), nullptr);
        }
        for (const wchar_t* around : {L"Before", L"After"}) {
            ASSERT_NE(hive.FindValue(around, L"v"), nullptr) << Utf8(c.path).substr(0, 40);
        }
        // A damaged line's value does not land on the key before it.
        EXPECT_EQ(hive.FindValue(L"Before", L"v")->data, std::string("\1\0\0\0", 4));
    }
}

TEST(HiveFile, TheRegistryCallsRefuseWhatTheFileCouldNotKeep) {
    for (const std::wstring& path : {L"Software\\TovraHiveTest\\" + std::wstring(256, L'n'),
                                     L"Software\\TovraHiveTest\\" + Levels(511)}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_INVALID_PARAMETER);
        EXPECT_EQ(key, nullptr);
    }
}

}  // namespace
