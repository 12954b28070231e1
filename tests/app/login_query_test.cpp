/*
 * Tests the pieces of the login address: the query built from the fields, the install date,
 * appending a query, and the next run count.
 */
#include "app/login_query.h"
#include "app/run_counter.h"

#include <gtest/gtest.h>

#include <climits>

// Fields go out in a fixed order, with version=3000 and showlogintype=3 always present and
// regtimes=1 only when runcount is 1. Blanks become %20, CR and LF are dropped, and "&" passes
// through unchanged.
TEST(BuildLoginQuery, FormatsEveryFieldInOrder) {
    const struct {
        LoginQueryFields fields;
        const wchar_t* expected;
    } cases[] = {
        {{L"tovrahub", L"mrvl", L"20170512", 1, L"20170512093005"},
         L"referer=tovrahub&frm=mrvl&version=3000&installtime=20170512&runcount=1"
         L"&curtime=20170512093005&showlogintype=3&regtimes=1"},
        {{L"tovrahub", L"mrvl", L"20170512", 2, L"20170513100000"},
         L"referer=tovrahub&frm=mrvl&version=3000&installtime=20170512&runcount=2"
         L"&curtime=20170513100000&showlogintype=3"},
        {{L"tovrahub", L"mrvl", L"20170512", 0, L"20170513100000"},
         L"referer=tovrahub&frm=mrvl&version=3000&installtime=20170512&runcount=0"
         L"&curtime=20170513100000&showlogintype=3"},
        // A value with "&" splits the query, as stored; a blank or a line break cannot.
        {{L"a&b", L"x y\r\n", L"", 3, L""},
         L"referer=a&b&frm=x%20y&version=3000&installtime=&runcount=3&curtime=&showlogintype=3"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildLoginQuery(c.fields), c.expected);
}

// The first ten characters are taken before the dashes go, so a shorter dashed value keeps all its
// digits and a dashless one keeps the hour.
TEST(InstallDate, TakesTenCharactersWithoutDashes) {
    const struct {
        const wchar_t* installTime;
        const wchar_t* expected;
    } cases[] = {
        {L"2017-05-12 09:30:05", L"20170512"},
        {L"20170512093005", L"2017051209"},  // written by hand: nothing to remove
        {L"2017-5-1", L"201751"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(InstallDate(c.installTime), c.expected);
}

// "?" starts a query, and "&" continues one that is already present.
TEST(AppendQuery, StartsOrContinuesTheQuery) {
    EXPECT_EQ(AppendQuery(L"http://h/p", L"a=1"), L"http://h/p?a=1");
    EXPECT_EQ(AppendQuery(L"http://h/p?x=0", L"a=1"), L"http://h/p?x=0&a=1");
}

// Zero and below restart at 1, and INT_MAX stays INT_MAX.
TEST(NextRunCount, CountsOnAndStaysSaneOnBadValues) {
    const struct {
        int stored;
        int expected;
    } cases[] = {
        {0, 1}, {4, 5}, {-1, 1}, {INT_MIN, 1}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(NextRunCount(c.stored), c.expected) << c.stored;
}
