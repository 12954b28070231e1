// Whether a downloaded version file is a manifest this client may act on: read
// once, every field of the right form, the one signature made over all of them
// by one of the pinned keys, and not expired. Callers hand the raw bytes and the
// keys and get either the verified manifest or the reason it was refused.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A P-256 public key: X then Y, 32 bytes each.
using UpdateKey = std::array<unsigned char, 64>;

enum class ManifestVerdict {
    Verified,
    TooLarge,      // more than 64 KiB
    Malformed,     // no section, a repeated key, a field of the wrong form
    Unsigned,      // a signed field or the signature missing
    BadSignature,  // no pinned key made this signature over these fields
    Expired,       // past its "expires" time
};

struct VerifiedManifest {
    std::string version;  // "currentversion" as signed
    std::vector<std::uint32_t> versionComponents;
    std::string upgradeRange;
    std::uint64_t size = 0;  // the installer's exact length
    unsigned char sha256[32] = {};
    std::int64_t expiresUnix = 0;
    std::string url;  // absolute, or a path on the version file's host
};

struct ManifestCheck {
    ManifestVerdict verdict = ManifestVerdict::Malformed;
    VerifiedManifest manifest;  // filled only when verified
};

// With `keys` empty no file verifies. `nowUnix`: seconds since 1970 UTC.
ManifestCheck VerifyManifest(std::string_view bytes, const std::vector<UpdateKey>& keys,
                             std::int64_t nowUnix);

// A short name of the verdict for logs and test output.
const char* ManifestVerdictName(ManifestVerdict verdict);
