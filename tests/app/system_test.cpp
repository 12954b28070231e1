/*
 * Checks GetOsBits and GetTempFolder for the running process: 32 or 64 bits, always 64 in a 64-bit
 * build, and an existing, stable temp folder ending in a backslash.
 */
#include "app/os_query.h"
#include "base/platform.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

TEST(SystemQueries, AnswerForThisProcess) {
    const int bits = GetOsBits();
    EXPECT_TRUE(bits == 32 || bits == 64);
    if (sizeof(void*) == 8) {
        EXPECT_EQ(bits, 64);
    }
    const std::wstring temp = GetTempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), L'\\');
    EXPECT_TRUE(PathFileExistsW(temp.c_str()));
    EXPECT_EQ(GetTempFolder(), temp);
}
