/*
 * Checks a version file in a fixed order: read the text, check and convert the field forms, hash
 * the canonical text of the signed fields, try each pinned key against the signature, then test
 * the expiry. The first step that fails decides the verdict. Only when every step passes are the
 * values copied into the manifest, so a refused check leaves it at its defaults.
 */
#include "net/update/update_manifest.h"

#include "net/update/manifest_text.h"
#include "net/update/p256_signature.h"
#include "net/update/sha256_digest.h"

#include <cstring>

ManifestCheck VerifyManifest(std::string_view bytes, const std::vector<UpdateKey>& keys,
                             std::int64_t nowUnix) {
    ManifestCheck check;
    ManifestFields fields;
    switch (ReadVersionFile(bytes, &fields)) {
        case ManifestTextFault::None:
            break;
        case ManifestTextFault::TooLarge:
            check.verdict = ManifestVerdict::TooLarge;
            return check;
        case ManifestTextFault::MissingField:
            check.verdict = ManifestVerdict::Unsigned;
            return check;
        default:
            check.verdict = ManifestVerdict::Malformed;
            return check;
    }
    ManifestValues values;
    const ManifestTextFault form = CheckManifestForm(fields, &values);
    if (form != ManifestTextFault::None) {
        check.verdict = form == ManifestTextFault::MissingField ? ManifestVerdict::Unsigned
                                                                : ManifestVerdict::Malformed;
        return check;
    }
    // The digest covers text rebuilt from the fields rather than the file's bytes, so layout that
    // the reader normalises cannot change what is signed.
    const std::string canonical = CanonicalManifestText(fields);
    CSha256 hasher;
    unsigned char digest[32];
    // Without a digest nothing can be verified, so a hashing failure counts as a bad signature.
    if (!hasher.Update(canonical.data(), canonical.size()) || !hasher.Finish(digest)) {
        check.verdict = ManifestVerdict::BadSignature;
        return check;
    }
    // Without pinned keys no signature is good: such a client accepts nothing.
    bool signedByPinnedKey = false;
    for (const UpdateKey& key : keys) {
        unsigned char point[64];
        // VerifyP256Signature takes a reference to a plain unsigned char[64], which std::array's
        // data() does not provide, hence the copy.
        std::memcpy(point, key.data(), sizeof(point));
        if (VerifyP256Signature(point, digest, values.signature)) {
            signedByPinnedKey = true;
            break;
        }
    }
    if (!signedByPinnedKey) {
        check.verdict = ManifestVerdict::BadSignature;
        return check;
    }
    // The expiry second itself still passes: with expiresUnix 1000, a now of 1000 is accepted and
    // 1001 is Expired. Expiry is tested after the signature, so a forged file is never reported as
    // Expired.
    if (nowUnix > values.expiresUnix) {
        check.verdict = ManifestVerdict::Expired;
        return check;
    }
    VerifiedManifest& m = check.manifest;
    m.version = fields.currentVersion;
    m.versionComponents = values.version;
    m.upgradeRange = fields.upgradeRange;
    m.size = values.size;
    std::memcpy(m.sha256, values.sha256, sizeof(m.sha256));
    m.expiresUnix = values.expiresUnix;
    m.url = fields.url;
    check.verdict = ManifestVerdict::Verified;
    return check;
}

const char* ManifestVerdictName(ManifestVerdict verdict) {
    switch (verdict) {
        case ManifestVerdict::Verified:
            return "verified";
        case ManifestVerdict::TooLarge:
            return "too large";
        case ManifestVerdict::Malformed:
            return "malformed";
        case ManifestVerdict::Unsigned:
            return "unsigned";
        case ManifestVerdict::BadSignature:
            return "bad signature";
        case ManifestVerdict::Expired:
            return "expired";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}
