// Which verified versions the self-update offers to this client (3.0.0.0, 3000).
#include "net/update/manifest_text.h"
#include "net/update/version_rules.h"

#include <gtest/gtest.h>

namespace {

// A parse failure is reported as a test failure; the result is then whatever components holds,
// which is empty when it starts empty.
std::vector<std::uint32_t> Version(const char* text) {
    std::vector<std::uint32_t> components;
    EXPECT_TRUE(ParseVersionText(text, &components)) << text;
    return components;
}

}  // namespace

TEST(VersionRules, VersionsCompareComponentByComponent) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"3.0.0.10", "3.0.1.0", -1},  // the dots no longer vanish: not 30010 > 3010
        {"3.0.1", "3.0.0.1", 1},      // not 301 < 3001
        {"3.0", "3.0.0.0", 0},       {"3.0.0.1", "3.0.0.0", 1},   {"10.0", "9.9.9.9", 1},
        {"999999999", "3.0.0.0", 1}, {"0", "0.0.0.0.0.0.0.0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(Version(c.a), Version(c.b)), c.order) << c.a << " vs " << c.b;
        // Swapping the two arguments must flip the sign of the result.
        EXPECT_EQ(CompareVersions(Version(c.b), Version(c.a)), -c.order) << c.b << " vs " << c.a;
    }
    std::vector<std::uint32_t> components;
    // Refused: empty components, letters, a leading blank, a minus sign, a ten-digit component and
    // nine components; "999999999" above is accepted.
    for (const char* bad : {"", ".", "3.", ".3", "3..0", "v3", "3.0.0.1x", " 3", "1234567890",
                            "1.2.3.4.5.6.7.8.9", "-1"}) {
        EXPECT_FALSE(ParseVersionText(bad, &components)) << bad;
    }
}

// Tried against this client's number, 3000. Empty means every client; otherwise the text is a
// comma-separated list of numbers or low-high pairs. A list with any part that cannot be read
// rejects the client, even if another part matches.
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
    // The range itself is the message, so a failure shows which range.
    for (const auto& c : cases) EXPECT_EQ(IsClientInRange(c.range), c.inRange) << c.range;
}

TEST(VersionRules, OfferOnlyAVersionAboveTheClientAndEveryVersionVerifiedBefore) {
    const struct {
        const char* remote;
        const wchar_t* last;
        const wchar_t* range;
        bool offered;
    } cases[] = {
        {"3.0.0.1", L"", L"", true},
        {"3.0.0.0", L"", L"", false},
        {"2.9.9.9", L"", L"", false},  // a downgrade
        {"3.0.1", L"", L"", true},     // 3.0.1 is above 3.0.0.0
        {"3.0.0.1", L"", L"1000-2999,3001", false},
        {"3.0.0.1", L"", L"2000-3000", true},
        {"3.0.0.1", L"", L"3000", true},
        {"3.0.0.1", L"", L"2000-3000-4000", false},
        {"3.0.0.1", L"3.0.0.1", L"", false},  // handed over before
        {"3.0.0.1", L"3.0.0.2", L"", false},  // below what was verified before
        {"3.0.0.2", L"3.0.0.1", L"", true},
        {"3.0.0.10", L"3.0.0.9", L"", true},
        {"3.0.0.10", L"3.0.1.0", L"", false},
        // What is no version in the last-upgrade file stands for none.
        {"3.0.0.2", L"garbled", L"", true},
        {"3.0.0.2", L"2147483647", L"", true},
        {"3.0.0.2", L"3.0.0.\x0663", L"", true},
    };
    for (const auto& c : cases) {
        // The remote version is parsed with Version, so the version rules see only numbers, never
        // text.
        EXPECT_EQ(ShouldOfferVersion(Version(c.remote), c.last, c.range), c.offered)
            << c.remote << " last " << c.last << " range " << c.range;
    }
}

TEST(VersionRules, ARecordedVersionNamesOnlyThatVersion) {
    const struct {
        const wchar_t* recorded;
        bool names;
    } cases[] = {
        {L"3.0.0.2", true},   {L"3.0.0.2.0", true}, {L"3.0.0.3", false},
        {L"3.0.0", false},    {L"", false},         {L"3.0.0.2x", false},
        {L"３.0.0.2", false}, {L" 3.0.0.2", false}, {L"30002", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesVersion(c.recorded, Version("3.0.0.2")), c.names) << c.recorded;
}
