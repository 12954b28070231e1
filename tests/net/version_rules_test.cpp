// Which version files make the self-update offer a version to this client (3000).
#include "net/update/version_rules.h"

#include <gtest/gtest.h>

TEST(VersionRules, VersionTextsReadAsNumbers) {
    const struct {
        const wchar_t* text;
        int number;
    } cases[] =
        {
            {L"3.0.0.1", 3001},  {L"3.0.1", 301},
            {L"3000", 3000},     {L"", 0},
            {L"garbled", 0},     {L"...", 0},
            {L"3.0.0.1x", 3001}, {L"99999999999999", 0},  // too large for a number: no version
            {L" 3.0.0.2", 3002},
        };
    for (const auto& c : cases) EXPECT_EQ(VersionNumber(c.text), c.number) << c.text;
}

TEST(VersionRules, RangesOfClientsAllowedToUpdate) {
    const struct {
        const wchar_t* range;
        bool inRange;
    } cases[] = {
        {L"", true},
        {L"3000", true},
        {L"2000-3000", true},
        {L"2999-3001", true},
        {L"1000-2999,3001", false},
        {L"1000-2999,3000", true},
        {L"2000-3000-4000", false},  // three parts are no range
        {L"3.0.0.0", false},         // dots are not removed in ranges
        {L"3001-2000", false},
        {L",,", false},
        {L"-", false},
        {L"abc-xyz", false},
        {L"99999999999-99999999999", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsClientInRange(c.range), c.inRange) << c.range;
}

TEST(VersionRules, OfferOnlyANewerVersionNotHandedOverYet) {
    const struct {
        const wchar_t* current;
        const wchar_t* last;
        const wchar_t* range;
        bool offered;
    } cases[] = {
        {L"3.0.0.1", L"", L"", true},
        {L"3.0.0.0", L"", L"", false},
        {L"3.0.1", L"", L"", false},  // looks newer, reads as 301
        {L"3.0.0.1", L"", L"1000-2999,3001", false},
        {L"3.0.0.1", L"", L"2000-3000", true},
        {L"3.0.0.1", L"", L"3000", true},
        {L"3.0.0.1", L"", L"2000-3000-4000", false},
        {L"3.0.0.1", L"3.0.0.1", L"", false},
        {L"3.0.0.2", L"3.0.0.1", L"", true},
        {L"", L"", L"", false},
        {L"garbled", L"", L"", false},
        {L"99999999999999", L"", L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShouldOfferUpgrade(c.current, c.last, c.range), c.offered)
            << c.current << " last " << c.last << " range " << c.range;
    }
}
