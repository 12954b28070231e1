// An installer is started only when it is the one its version file announced:
// its SHA-256 and its signature, checked by the system's own cryptography.
#include "net/update/installer_seal.h"
#include "net/update/update_key.h"
#include "tests/net/test_files.h"

#include <gtest/gtest.h>

namespace {

// A P-256 key pair made for these tests, another key, and the signature of the
// digest of kInstaller by the first key.
const unsigned char kSigningKey[64] = {
    0xe1, 0x16, 0xfa, 0x62, 0x99, 0x68, 0xce, 0x8d, 0xea, 0xa5, 0x33, 0x6a, 0xe6, 0x0c, 0xec, 0xc5,
    0x5e, 0xa5, 0x28, 0x41, 0xcc, 0x14, 0xe7, 0x52, 0xe4, 0x79, 0x97, 0x17, 0xa1, 0x48, 0x1a, 0x34,
    0x75, 0x04, 0x25, 0xbe, 0x97, 0x21, 0x52, 0xaf, 0xc4, 0xd6, 0x19, 0xde, 0xa6, 0x2e, 0x92, 0xe5,
    0xba, 0x35, 0x7a, 0xed, 0x8b, 0xb8, 0xac, 0x5d, 0xa0, 0xe9, 0x65, 0x24, 0x28, 0x53, 0xc9, 0x3f};
const unsigned char kOtherKey[64] = {
    0x71, 0xb7, 0xed, 0xdb, 0x45, 0x90, 0x0b, 0x0b, 0xd8, 0xeb, 0x9b, 0xbf, 0xd0, 0x9d, 0xd1, 0x4d,
    0xc0, 0xd1, 0x77, 0x48, 0x58, 0xea, 0x2c, 0xa6, 0x11, 0x4b, 0x42, 0x38, 0xfb, 0xc3, 0xe4, 0x29,
    0x79, 0xbf, 0xfa, 0xf0, 0x46, 0x42, 0x26, 0x08, 0xf2, 0x65, 0x64, 0x9b, 0x67, 0x4d, 0xcc, 0x8e,
    0x6b, 0x93, 0xab, 0x5a, 0xb7, 0xaa, 0x8b, 0x73, 0xe8, 0xeb, 0x91, 0x51, 0x7e, 0xf5, 0x1e, 0x09};
constexpr char kInstaller[] = "demo installer\n";
constexpr wchar_t kDigest[] = L"35b12e15786381bd224767dc00711c8b00e0b5fb95255df3fa234ef741af9eb4";
constexpr wchar_t kSignature[] =
    L"8D210143FF92132A3E57C238E26EE2AD85A134E2D54BA241B499E4DE99C47013"
    L"D3F69362348FE8D3A79B3235E75D4DD8C8061FEDECFE363107B8836A8BF424A2";
// The same signature with its last digit changed.
constexpr wchar_t kBrokenSignature[] =
    L"8D210143FF92132A3E57C238E26EE2AD85A134E2D54BA241B499E4DE99C47013"
    L"D3F69362348FE8D3A79B3235E75D4DD8C8061FEDECFE363107B8836A8BF424A3";

}  // namespace

TEST(InstallerSeal, SignatureAndDigestDecideWhetherTheInstallerStarts) {
    const struct {
        const char* name;
        const char* content;
        const wchar_t* sha256;
        const wchar_t* signature;
        const unsigned char (*key)[64];
        bool holds;
    } cases[] = {
        {"valid", kInstaller, kDigest, kSignature, &kSigningKey, true},
        {"valid, without the digest", kInstaller, L"", kSignature, &kSigningKey, true},
        {"digest in upper case", kInstaller,
         L"35B12E15786381BD224767DC00711C8B00E0B5FB95255DF3FA234EF741AF9EB4", kSignature,
         &kSigningKey, true},
        {"signature missing", kInstaller, kDigest, L"", &kSigningKey, false},
        {"signed with another key", kInstaller, kDigest, kSignature, &kOtherKey, false},
        {"tampered file", "demo installer!", kDigest, kSignature, &kSigningKey, false},
        {"tampered file, digest left out", "demo installer!", L"", kSignature, &kSigningKey, false},
        {"broken signature", kInstaller, kDigest, kBrokenSignature, &kSigningKey, false},
        {"signature too short", kInstaller, kDigest, L"8D21", &kSigningKey, false},
        {"signature not hexadecimal", kInstaller, kDigest,
         L"zz210143FF92132A3E57C238E26EE2AD85A134E2D54BA241B499E4DE99C47013"
         L"D3F69362348FE8D3A79B3235E75D4DD8C8061FEDECFE363107B8836A8BF424A2",
         &kSigningKey, false},
        // A client built without a key checks the digest alone.
        {"no key, digest matches", kInstaller, kDigest, L"", nullptr, true},
        {"no key, digest differs", "demo installer!", kDigest, L"", nullptr, false},
        {"no key, no digest", "anything", L"", L"", nullptr, true},
        {"no key, garbled digest", kInstaller, L"35b1", L"", nullptr, false},
    };
    const std::wstring folder = NewTempFolder();
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder + L"installer" + std::to_wstring(++index) + L".exe";
        ASSERT_TRUE(WriteWholeFile(path, c.content));
        EXPECT_EQ(InstallerSealHolds(path, InstallerSeal{c.sha256, c.signature}, c.key), c.holds);
    }
}

TEST(InstallerSeal, AMissingFileNeverHolds) {
    const std::wstring path = NewTempFolder() + L"absent.exe";
    EXPECT_FALSE(InstallerSealHolds(path, InstallerSeal{L"", L""}, nullptr));
    EXPECT_FALSE(InstallerSealHolds(path, InstallerSeal{kDigest, kSignature}, &kSigningKey));
}

TEST(InstallerSeal, TheBuildEmbedsAnUpdateKey) {
    // The default build carries the demo portal's key.
    EXPECT_NE(UpdatePublicKey(), nullptr);
}
