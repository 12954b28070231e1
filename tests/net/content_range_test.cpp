// What a partial answer says it carries: only a strict "bytes FIRST-LAST/TOTAL"
// with the part inside the whole is a range.
#include "net/content_range.h"

#include <gtest/gtest.h>

// Accepted texts may have blanks around them. Each refused text must leave the output untouched.
TEST(ContentRange, OnlyAStrictRangeInsideItsWholeParses) {
    const struct {
        const wchar_t* text;
        bool parses;
        // Defaults of zero let refused rows give only the text and the flag.
        long long first = 0, last = 0, total = 0;
    } cases[] = {
        {L"bytes 88-176/177", true, 88, 176, 177},
        {L"bytes 0-0/1", true, 0, 0, 1},
        {L"  bytes 5-9/10\t", true, 5, 9, 10},
        {L"bytes 0-9223372036854775806/9223372036854775807", true, 0, 9223372036854775806LL,
         9223372036854775807LL},
        {L"bytes 0-9/9223372036854775808", false},  // over 63 bits
        {L"bytes 5-9/*", false},                    // total unknown
        {L"bytes */10", false},                     // unsatisfied
        {L"bytes 9-5/10", false},                   // backwards
        {L"bytes 5-10/10", false},                  // past the end
        {L"bytes 5 -9/10", false},
        {L"bytes +5-9/10", false},
        {L"bytes -5-9/10", false},
        {L"bytes 5-9/10/11", false},
        {L"bytes 5-9", false},
        {L"items 5-9/10", false},
        {L"Bytes 5-9/10", false},
        {L"bytes5-9/10", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        ContentRange range;
        // -7 cannot come from an accepted range, so finding it unchanged shows the parser wrote
        // nothing when it refused.
        range.first = -7;
        // PrintToString quotes the text, so surrounding blanks and the empty text stay visible in
        // a failure.
        EXPECT_EQ(ParseContentRange(c.text, &range), c.parses) << testing::PrintToString(c.text);
        if (!c.parses) {
            EXPECT_EQ(range.first, -7) << "a refused text leaves the range alone";
            continue;
        }
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        EXPECT_EQ(range.total, c.total);
    }
}
