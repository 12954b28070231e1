// The signed version file: read once, every field of its form, the signature of
// one pinned key over all the signed fields together, and an expiry. Each case
// starts from one manifest signed for these tests and changes one thing, the way
// someone between the portal and the player would.
#include "net/update/manifest_text.h"
#include "net/update/update_manifest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads two hex digits per byte into each of the key.size() bytes, so the string must hold at
// least twice key.size() hex characters; std::stoi throws on a pair that is not hexadecimal.
UpdateKey KeyFromHex(const char* hex) {
    UpdateKey key{};
    for (size_t i = 0; i < key.size(); ++i) {
        // The pair starts at offset 2*i and is read in base 16, giving 0 to 255, which fits the
        // unsigned char it is cast to.
        key[i] = static_cast<unsigned char>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    }
    return key;
}

// Two P-256 keys made for these tests; kSigned is signed by the first.
const UpdateKey kKey = KeyFromHex(
    "773637a718dceccd7ad38f0a3e36b9da8e2b94f568f8da972ba917d9f57beb1d"
    "965d9a08b6271fa15846c10b916b2c52a857e3566774403f5e9277860630d72f");
// Pinned beside kKey in one case and used to sign kOtherSignature in another, so a non-matching
// key in the list and a signature by the wrong key can both be tried.
const UpdateKey kOtherKey = KeyFromHex(
    "2d5eea733d9520f4d841c688608c175d3b45c920fcf25aa78926d77d3a9b01aa"
    "3ba72e075e6018b6dc10bc48a5e3c6b930a73aa7de6006d4b373e92a45aa48be");
constexpr char kSignature[] =
    "b9bdca16408bc99dddc91105b9da28f629dbc6dd0ce9c137c0bc3c725d3b0da9"
    "6c26d026b01e9e131046b5b2eed26e3218ec9a215145703fd8ec4bfe729279b9";
// The same fields signed by the other key.
constexpr char kOtherSignature[] =
    "6236cb0db0f19f24cb3b3b80d0ceff19bd6d8e043ea920c95959f5ffa238dc6b"
    "b7a0486223f7d9560b7b498ae323937eb75479a731d1496097afa239f9b6195b";

// This same hex text is in every manifest built here; the test at 178 reads back its first byte as
// 0x35 and its last as 0xb4.
constexpr char kDigest[] = "35b12e15786381bd224767dc00711c8b00e0b5fb95255df3fa234ef741af9eb4";

// Builds the version file with CRLF line ends and the fields in a fixed order; only with the
// default version and range is it the text kSignature was made for, so any other version or range
// gives a manifest whose signature no longer matches.
std::string Manifest(const std::string& signature, const std::string& version = "3.0.0.2",
                     const std::string& range = "2000-3000") {
    return "[version]\r\ncurrentversion=" + version + "\r\nupgraderange=" + range +
           "\r\nsize=15\r\nsha256=" + kDigest +
           "\r\nexpires=2030-01-01T00:00:00Z\r\nurl=/Velmora/mrvl/official/Videvezazev.exe\r\n"
           "signature=" +
           signature + "\r\n";
}

// Changes only the first occurrence of `from`; if `from` is missing, the test fails here and the
// text comes back unchanged, so a mistyped case cannot pass without anything really being changed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

constexpr std::int64_t kBefore = 1893455999;  // 2029-12-31T23:59:59Z
// One second after the expiry 1893456000 read back at 188, as kBefore is one second before it; the
// two stand on either side of the boundary, and the exact expiry second itself is not tried.
constexpr std::int64_t kAfter = 1893456001;

}  // namespace

// Each case runs a whole text through VerifyManifest with its own key list and clock. The cases
// show that Unsigned (no signature line) is told apart from BadSignature, and both from Malformed
// (bad form), Expired and TooLarge.
TEST(UpdateManifest, OnlyASignedUnexpiredManifestOfAPinnedKeyIsVerified) {
    const std::string good = Manifest(kSignature);
    std::string garbled = kSignature;
    // Swaps character 10 between 'a' and 'b', so the signature is still hexadecimal and still
    // passes the form check, but fails verification.
    garbled[10] = garbled[10] == 'a' ? 'b' : 'a';
    // Has a version section with no size, digest, expiry, url or signature; it is expected as
    // Unsigned, not Malformed.
    const std::string legacy = "[version]\r\ncurrentversion=3.0.0.2\r\nupgraderange=\r\n";
    // In the "signature not hexadecimal" case, kSignature + 120 points at the last 8 of its 128
    // characters, which are replaced by 'z's.
    const struct {
        const char* name;
        std::string text;
        // An empty list is allowed: the last three cases show that a signed manifest then gives
        // BadSignature, even when it is also past expiry.
        std::vector<UpdateKey> keys;
        // Unix seconds, compared with the expires field.
        std::int64_t now;
        ManifestVerdict verdict;
    } cases[] = {
        {"signed, in time", good, {kKey}, kBefore, ManifestVerdict::Verified},
        {"the key second in the pinned list",
         good,
         {kOtherKey, kKey},
         kBefore,
         ManifestVerdict::Verified},
        {"lower-case names, blanks, LF ends, a byte-order mark",
         "\xEF\xBB\xBF[Version]\n CurrentVersion = 3.0.0.2\nUPGRADERANGE=2000-3000\nsize=15\n"
         "sha256=" +
             std::string(kDigest) +
             "\nexpires=2030-01-01T00:00:00Z\nurl=/Velmora/mrvl/official/Videvezazev.exe\n"
             "signature=" +
             kSignature + "\n",
         {kKey},
         kBefore,
         ManifestVerdict::Verified},
        {"an unsigned version file as published before",
         legacy,
         {kKey},
         kBefore,
         ManifestVerdict::Unsigned},
        {"signature left out",
         Replace(good, std::string("signature=") + kSignature, ""),
         {kKey},
         kBefore,
         ManifestVerdict::Unsigned},
        {"signature garbled", Manifest(garbled), {kKey}, kBefore, ManifestVerdict::BadSignature},
        {"signature not hexadecimal",
         Replace(good, kSignature + 120, "zzzzzzzz"),
         {kKey},
         kBefore,
         ManifestVerdict::Malformed},
        {"signed with another key",
         Manifest(kOtherSignature),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"version raised after signing",
         Manifest(kSignature, "3.0.0.9"),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"version frozen high after signing",
         Manifest(kSignature, "999999999"),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"range widened after signing",
         Manifest(kSignature, "3.0.0.2", "0-9999"),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"size changed after signing",
         Replace(good, "size=15", "size=16"),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"digest of another installer",
         Replace(good, "sha256=35b1", "sha256=35b2"),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"address changed after signing",
         Replace(good, "Videvezazev.exe", "Other.exe"),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"expiry pushed out after signing",
         Replace(good, "2030-01-01", "2040-01-01"),
         {kKey},
         kBefore,
         ManifestVerdict::BadSignature},
        {"expired", good, {kKey}, kAfter, ManifestVerdict::Expired},
        {"a key given twice",
         good + "currentversion=3.0.0.9\r\n",
         {kKey},
         kBefore,
         ManifestVerdict::Malformed},
        {"no version section",
         Replace(good, "[version]", "[other]"),
         {kKey},
         kBefore,
         ManifestVerdict::Malformed},
        {"over 64 KiB",
         good + std::string(64 * 1024, '\n'),
         {kKey},
         kBefore,
         ManifestVerdict::TooLarge},
        {"empty", "", {kKey}, kBefore, ManifestVerdict::Malformed},
        // Without pinned keys nothing verifies: the check is never switched off.
        {"no keys, unsigned",
         Replace(good, std::string("signature=") + kSignature, ""),
         {},
         kBefore,
         ManifestVerdict::Unsigned},
        {"no keys, signed", good, {}, kBefore, ManifestVerdict::BadSignature},
        {"no keys, signed and expired", good, {}, kAfter, ManifestVerdict::BadSignature},
    };
    // Every case is checked, even after an earlier one fails, and the message names the case.
    for (const auto& c : cases) {
        const ManifestCheck check = VerifyManifest(c.text, c.keys, c.now);
        // Compares the verdict names rather than the enum values, so a failure prints two readable
        // names.
        EXPECT_EQ(ManifestVerdictName(check.verdict), std::string(ManifestVerdictName(c.verdict)))
            << c.name;
    }
}

// Only a Verified check is read; ASSERT_EQ stops the test before a manifest of any other verdict
// is looked at.
TEST(UpdateManifest, AVerifiedManifestCarriesItsSignedValues) {
    const ManifestCheck check = VerifyManifest(Manifest(kSignature), {kKey}, kBefore);
    ASSERT_EQ(check.verdict, ManifestVerdict::Verified);
    const VerifiedManifest& m = check.manifest;
    EXPECT_EQ(m.version, "3.0.0.2");
    // The version text is split at its dots into numbers, in order.
    EXPECT_EQ(m.versionComponents, (std::vector<std::uint32_t>{3, 0, 0, 2}));
    EXPECT_EQ(m.upgradeRange, "2000-3000");
    EXPECT_EQ(m.size, 15u);
    // The 64 hex characters become 32 bytes: "35" at the start gives byte 0 and "b4" at the end
    // gives byte 31.
    EXPECT_EQ(m.sha256[0], 0x35);
    EXPECT_EQ(m.sha256[31], 0xb4);
    EXPECT_EQ(m.expiresUnix, 1893456000);
    EXPECT_EQ(m.url, "/Velmora/mrvl/official/Videvezazev.exe");
}

// Each case reads the good manifest, overwrites one field with a value of the wrong form, and
// expects BadField from CheckManifestForm. The text written back still carries the old signature,
// so getting Malformed instead of BadSignature shows that the form is checked before the
// signature.
TEST(UpdateManifest, FieldsOfTheWrongFormAreRefusedBeforeAnySignatureCheck) {
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"currentversion", "3.0.0.x"},
        {"currentversion", "3..0"},
        {"currentversion", "1.2.3.4.5.6.7.8.9"},
        {"currentversion", "1234567890"},
        {"size", "-15"},
        {"size", "015"},
        {"size", "99999999999999999"},
        {"size", "15 bytes"},
        {"sha256", "35b1"},
        {"expires", "2030-02-30T00:00:00Z"},
        {"expires", "2030-01-01 00:00:00"},
        {"url", "ftp://host/x.exe"},
        {"url", "//host/x.exe"},
        {"url", "javascript:alert(1)"},
        {"url", "http:///x.exe"},
        {"upgraderange", "3000\x01"},
    };
    for (const auto& c : cases) {
        ManifestFields fields;
        // The base text must read cleanly, so any later fault comes only from the one field that
        // was replaced.
        ASSERT_EQ(ReadVersionFile(Manifest(kSignature), &fields), ManifestTextFault::None);
        // Maps the field name to its member; any other name falls through to upgradeRange, which
        // is what the last case uses.
        std::string* target = std::string(c.field) == "currentversion" ? &fields.currentVersion
                              : std::string(c.field) == "size"         ? &fields.size
                              : std::string(c.field) == "sha256"       ? &fields.sha256
                              : std::string(c.field) == "expires"      ? &fields.expires
                              : std::string(c.field) == "url"          ? &fields.url
                                                                       : &fields.upgradeRange;
        *target = c.value;
        ManifestValues values;
        EXPECT_EQ(CheckManifestForm(fields, &values), ManifestTextFault::BadField)
            << c.field << "=" << c.value;
        // The rewritten text is checked with the right key and before expiry, so only the bad
        // field can make it fail.
        EXPECT_EQ(VerifyManifest(FormatVersionFile(fields), {kKey}, kBefore).verdict,
                  ManifestVerdict::Malformed)
            << c.field << "=" << c.value;
    }
}

// The canonical text is a header line and then the six fields, always in the same order and with
// LF ends. It has no signature line, so the signature is not part of it.
TEST(UpdateManifest, TheCanonicalTextNamesEveryFieldInAFixedOrder) {
    ManifestFields fields;
    ASSERT_EQ(ReadVersionFile(Manifest(kSignature), &fields), ManifestTextFault::None);
    EXPECT_EQ(CanonicalManifestText(fields),
              "tovrahavlen update manifest 1\ncurrentversion=3.0.0.2\nupgraderange=2000-3000\n"
              "size=15\nsha256=" +
                  std::string(kDigest) +
                  "\nexpires=2030-01-01T00:00:00Z\n"
                  "url=/Velmora/mrvl/official/Videvezazev.exe\n");
    // What the portal publishes reads back as the same fields.
    ManifestFields again;
    // Writing the fields as a file and reading that file back gives the same canonical text and
    // the same signature.
    ASSERT_EQ(ReadVersionFile(FormatVersionFile(fields), &again), ManifestTextFault::None);
    EXPECT_EQ(CanonicalManifestText(again), CanonicalManifestText(fields));
    EXPECT_EQ(again.signature, fields.signature);
}

// Each good time is parsed and then formatted back to the same text. Leap days follow the
// Gregorian rules: 2000-02-29 is accepted because 2000 is divisible by 400, and 2001-02-29 is
// refused.
TEST(UpdateManifest, UtcTimesBothWays) {
    const struct {
        const char* text;
        std::int64_t seconds;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2000-02-29T12:34:56Z", 951827696},
        {"2030-01-01T00:00:00Z", 1893456000},
        {"2100-12-31T23:59:59Z", 4133980799},
    };
    for (const auto& c : cases) {
        // Starts at -1, so a parse that reports success without writing anything cannot match the
        // expected seconds, including 0 for the epoch.
        std::int64_t seconds = -1;
        EXPECT_TRUE(ParseUtcTime(c.text, &seconds)) << c.text;
        EXPECT_EQ(seconds, c.seconds) << c.text;
        EXPECT_EQ(FormatUtcTime(c.seconds), c.text);
    }
    // The refused times are a day that does not exist, month 13, hour 24, a time before the epoch,
    // a time without its trailing Z, and an empty string.
    for (const char* bad : {"2001-02-29T00:00:00Z", "2030-13-01T00:00:00Z", "2030-01-01T24:00:00Z",
                            "1969-12-31T23:59:59Z", "2030-01-01T00:00:00", ""}) {
        std::int64_t seconds = 0;
        EXPECT_FALSE(ParseUtcTime(bad, &seconds)) << bad;
    }
}
