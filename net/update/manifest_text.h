// The signed version file as text: the INI file a portal publishes, read once
// into its fields, the fields checked for their form, and the canonical text
// that the one signature covers. Plain C++ without the platform, so that the
// demo portal and the signing tool build the very same text the client checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A version file is at most this long; anything longer is refused unread.
constexpr std::size_t kVersionFileMaxBytes = 64 * 1024;

// The values of section "version", as written. All but "signature" are signed.
struct ManifestFields {
    std::string currentVersion;  // "currentversion": dotted numbers, "3.0.0.2"
    std::string upgradeRange;    // "upgraderange": the clients that may update
    std::string size;            // "size": the installer's length in bytes
    std::string sha256;          // "sha256": the installer's digest, 64 hex digits
    std::string expires;         // "expires": UTC, "2027-01-31T12:00:00Z"
    std::string url;             // "url": the installer, absolute or "/path"
    std::string signature;       // "signature": r then s, 128 hex digits
};

enum class ManifestTextFault {
    None,
    TooLarge,      // over kVersionFileMaxBytes
    NoSection,     // no "[version]" section
    RepeatedKey,   // a key of the manifest given twice: readers could disagree
    MissingField,  // a signed field or the signature absent
    BadField,      // a field of the wrong form
};

// Reads section "version" of `bytes`, once. Section and key names match without
// case, blanks around names and values are trimmed, one pair of enclosing quotes
// is stripped, lines end in CR, LF or both, a UTF-8 byte-order mark is skipped.
// Only the presence of keys is judged here; see CheckManifestForm.
ManifestTextFault ReadVersionFile(std::string_view bytes, ManifestFields* fields);

// The fields in typed form.
struct ManifestValues {
    std::vector<std::uint32_t> version;  // components of "currentversion"
    std::uint64_t size = 0;
    unsigned char sha256[32] = {};
    std::int64_t expiresUnix = 0;  // seconds since 1970-01-01 UTC
    unsigned char signature[64] = {};
};

// Checks every field's form and converts it: every field present; the version 1
// to 8 dot-separated components of at most 9 digits; the size a decimal number
// without sign or leading zeros, at most 2^53; the digest and signature
// hexadecimal of their length; the expiry a real UTC time in the form above; the
// address "http://" or "https://" followed by a host, or a path from "/"; no
// signed value holds a control character or a byte outside printable ASCII.
ManifestTextFault CheckManifestForm(const ManifestFields& fields, ManifestValues* values);

// The text the signature covers: a fixed first line naming the format, then one
// "name=value\n" line per signed field in a fixed order. A field cannot move to
// another manifest or another meaning without breaking the signature.
std::string CanonicalManifestText(const ManifestFields& fields);

// The version file a portal publishes for `fields`: section "version" with every
// field, CR LF line ends.
std::string FormatVersionFile(const ManifestFields& fields);

// Components of a dotted version ("3.0.0.10" is {3, 0, 0, 10}); false when the
// text is not 1 to 8 components of 1 to 9 digits.
bool ParseVersionText(std::string_view text, std::vector<std::uint32_t>* components);

// Compares component by component, a missing component counting as 0:
// "3.0.0.10" < "3.0.1.0", "3.0" == "3.0.0.0". Negative, zero or positive.
int CompareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

// "YYYY-MM-DDTHH:MM:SSZ" both ways; false for a text that is no real time.
bool ParseUtcTime(std::string_view text, std::int64_t* unixSeconds);
std::string FormatUtcTime(std::int64_t unixSeconds);
