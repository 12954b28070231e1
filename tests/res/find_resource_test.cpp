// How a resource is named and what a failed search reports.
#include "base/platform.h"

#include <gtest/gtest.h>

namespace {

// The resources searched here belong to the program's own module.
const HMODULE kModule = GetModuleHandleW(nullptr);

TEST(ResourceSearch, NamesAndTypesMatchAsWindowsDoes) {
    struct Case {
        LPCWSTR name;
        LPCWSTR type;
        bool found;
    };
    // The string "#183" names the number 183, so it finds the same resource as
    // MAKEINTRESOURCEW(183); as a type, "#183" is resource type 183 rather than "PNG", so that
    // case fails.
    const Case cases[] = {
        {MAKEINTRESOURCEW(183), L"PNG", true},
        {MAKEINTRESOURCEW(183), L"png", true},  // type names ignore case
        {L"#183", L"PNG", true},                // "#n" is the number n
        {MAKEINTRESOURCEW(183), L"#183", false},
        {MAKEINTRESOURCEW(183), RT_BITMAP, false},
        {MAKEINTRESOURCEW(220), RT_BITMAP, true},
        {MAKEINTRESOURCEW(151), RT_GROUP_ICON, true},
        {L"SKIN", L"PNG", false},
    };
    for (const Case& c : cases) {
        // Names given as numbers are shown only as "#" in the trace.
        SCOPED_TRACE(testing::Message() << (IS_INTRESOURCE(c.name) ? L"#" : c.name));
        EXPECT_EQ(FindResourceW(kModule, c.name, c.type) != nullptr, c.found);
    }
}

TEST(ResourceSearch, MissingNameAndMissingTypeAreTold) {
    // The error is reset before each search, so each check sees only the error from the search
    // that follows.
    SetLastError(0);
    EXPECT_EQ(FindResourceW(kModule, MAKEINTRESOURCEW(4242), L"PNG"), nullptr);
    // Having the type but not the name gives ERROR_RESOURCE_NAME_NOT_FOUND, while a missing type
    // gives ERROR_RESOURCE_TYPE_NOT_FOUND.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    SetLastError(0);
    EXPECT_EQ(FindResourceW(kModule, MAKEINTRESOURCEW(183), L"NOSUCHTYPE"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(ResourceSearch, NullModuleMeansTheProgram) {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(170), L"PNG");
    ASSERT_NE(found, nullptr);
    EXPECT_GT(SizeofResource(nullptr, found), 1000u);
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(bytes, nullptr);
    // A PNG file opens with a fixed signature whose second byte is 'P', which shows the bytes are
    // the resource data itself.
    EXPECT_EQ(bytes[1], 'P');
}

}  // namespace
