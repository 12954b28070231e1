// The response head parser of port/inet on its own: what a server may send and
// what is refused because two readers could disagree on where the body ends.
#include "inet/http_head.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using port::inet::HttpHead;
using port::inet::ParseContentLength;
using port::inet::ParseHttpHead;

// Blanks around the number and leading zeros are accepted. Signs, hex, decimals and inner blanks
// are refused. A comma list is accepted only when every item is equal. The limit is
// 9223372036854775807, and one more is refused.
TEST(HttpHead, ContentLengthIsAStrictSixtyFourBitNumber) {
    const struct {
        const char* text;
        bool ok;
        long long length;
    } cases[] = {
        {"0", true, 0},
        {"10", true, 10},
        {" 42\t", true, 42},
        {"007", true, 7},
        {"4294967306", true, 4294967306LL},  // more than 32 bits, never cut
        {"9223372036854775807", true, 9223372036854775807LL},
        {"42, 42", true, 42},
        {"42,42,42", true, 42},
        {"", false, 0},
        {" ", false, 0},
        {"-1", false, 0},
        {"+5", false, 0},
        {"12abc", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
        {"1.5", false, 0},
        {"42, 43", false, 0},
        {"42,", false, 0},
        {",42", false, 0},
        {"9223372036854775808", false, 0},
        {"18446744073709551626", false, 0},
    };
    for (const auto& c : cases) {
        // The sentinel shows whether a refused value wrote anything.
        long long length = -7;
        EXPECT_EQ(ParseContentLength(c.text, &length), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(length, c.length) << c.text;
        } else {
            EXPECT_EQ(length, -7) << "a refused value leaves the result alone: " << c.text;
        }
    }
}

TEST(HttpHead, HeadsParseOrAreRefusedWhole) {
    const struct {
        const char* name;
        // A std::string, so the NUL case can carry an embedded zero byte through the length
        // constructor.
        std::string text;
        bool ok;
        int status;
        // −1 in accepted cases means no Content-Length field was present.
        long long length;
    } cases[] = {
        {"plain", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", true, 200, 5},
        {"bare LF, no blank line", "HTTP/1.0 404 Not Found\nServer: x\n", true, 404, -1},
        {"no reason phrase", "HTTP/1.1 204\r\n\r\n", true, 204, -1},
        {"empty reason phrase", "HTTP/1.1 304 \r\n\r\n", true, 304, -1},
        {"major version only", "HTTP/2 200\r\n\r\n", true, 200, -1},
        {"interim", "HTTP/1.1 100 Continue\r\n\r\n", true, 100, -1},
        {"same length twice", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\ncontent-length: 3\r\n", true,
         200, 3},
        {"length with chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 9\r\n", true, 200, 9},
        {"folded field", "HTTP/1.1 200 OK\r\nX-A: one\r\n  two\r\n\r\n", true, 200, -1},
        {"over 32 bits", "HTTP/1.1 200 OK\r\nContent-Length: 4294967306\r\n\r\n", true, 200,
         4294967306LL},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 20\r\n\r\n",
         false, 0, 0},
        {"junk length", "HTTP/1.1 200 OK\r\nContent-Length: 12abc\r\n\r\n", false, 0, 0},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, 0, 0},
        {"empty length", "HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", false, 0, 0},
        {"overflowing length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n",
         false, 0, 0},
        {"folded length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n 6\r\n\r\n", false, 0, 0},
        {"blank before colon", "HTTP/1.1 200 OK\r\nContent-Length : 5\r\n\r\n", false, 0, 0},
        {"no colon", "HTTP/1.1 200 OK\r\nnonsense\r\n\r\n", false, 0, 0},
        {"no name", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", false, 0, 0},
        {"fold first", "HTTP/1.1 200 OK\r\n x\r\n\r\n", false, 0, 0},
        {"bare CR", "HTTP/1.1 200 OK\r\nX-A: a\rb\r\n\r\n", false, 0, 0},
        {"NUL", std::string("HTTP/1.1 200 OK\r\nX-A: a\0b\r\n\r\n", 28), false, 0, 0},
        {"after the blank line", "HTTP/1.1 200 OK\r\n\r\nX-A: a\r\n", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"not HTTP", "ICY 200 OK\r\n\r\n", false, 0, 0},
        {"two-digit status", "HTTP/1.1 20 OK\r\n\r\n", false, 0, 0},
        {"four-digit status", "HTTP/1.1 2000 OK\r\n\r\n", false, 0, 0},
        {"status 099", "HTTP/1.1 099 OK\r\n\r\n", false, 0, 0},
        {"no status", "HTTP/1.1\r\n\r\n", false, 0, 0},
        {"bad version", "HTTP/x.1 200 OK\r\n\r\n", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpHead head;
        // Preset so a refused parse that touched the result is caught.
        head.status = -1;
        // ASSERT, because the field checks below mean nothing once acceptance differs.
        ASSERT_EQ(ParseHttpHead(c.text, &head), c.ok);
        if (!c.ok) {
            EXPECT_EQ(head.status, -1) << "a refused head leaves the result alone";
            continue;
        }
        EXPECT_EQ(head.status, c.status);
        EXPECT_EQ(head.contentLength, c.length);
    }
}

// Find ignores case and returns the first match ("/next", not "/other"). The value is trimmed of
// surrounding blanks, and a folded line joins with one space. The fold adds no field of its own,
// which leaves three.
TEST(HttpHead, FieldsKeepTheirOrderAndAreFoundWithoutCase) {
    HttpHead head;
    ASSERT_TRUE(
        ParseHttpHead("HTTP/1.1 302 Found\r\nLocation:  /next \r\nX-Long: "
                      "one\r\n\ttwo\r\nlocation: /other\r\n\r\n",
                      &head));
    EXPECT_EQ(head.status, 302);
    ASSERT_EQ(head.fields.size(), 3u);
    EXPECT_EQ(head.fields[1].name, "X-Long");
    ASSERT_NE(head.Find("LOCATION"), nullptr);
    EXPECT_EQ(*head.Find("LOCATION"), "/next");
    EXPECT_EQ(*head.Find("x-long"), "one two");
    // A missing field gives nullptr.
    EXPECT_EQ(head.Find("Content-Length"), nullptr);
}

}  // namespace
