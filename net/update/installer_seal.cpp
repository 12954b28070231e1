#include "net/update/installer_seal.h"

#include "base/platform.h"
#include "base/scoped_handle.h"
#include "base/hex_text.h"
#include "net/update/p256_signature.h"
#include "net/update/sha256_digest.h"

#include <cstring>
#include <vector>

namespace {

bool FileDigest(const std::wstring& path, unsigned char (&digest)[32]) {
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    if (!file.valid()) return false;
    CSha256 hasher;
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                      nullptr)) {
            return false;
        }
        if (got == 0) break;
        if (!hasher.Update(buffer.data(), got)) return false;
    }
    return hasher.Finish(digest);
}

}  // namespace

bool InstallerSealHolds(const std::wstring& path, const InstallerSeal& seal,
                        const unsigned char (*publicKey)[64]) {
    unsigned char digest[32];
    if (!FileDigest(path, digest)) return false;
    if (!seal.sha256.empty()) {
        unsigned char expected[32];
        if (!HexToBytes(seal.sha256, expected, sizeof(expected)) ||
            std::memcmp(expected, digest, sizeof(digest)) != 0) {
            return false;
        }
    }
    if (publicKey == nullptr) return true;
    unsigned char signature[64];
    return HexToBytes(seal.signature, signature, sizeof(signature)) &&
           VerifyP256Signature(*publicKey, digest, signature);
}
