/*
 * Computes MD5 through CryptoAPI. Two small owners wrap the provider and the hash object. The hash
 * is declared after the provider, so it is destroyed first and each handle is released only when
 * it was obtained.
 */
#include "net/identity/md5_digest.h"

#include "base/platform.h"

#include <algorithm>

namespace {

class CryptProvider {
public:
    CryptProvider() {
        // CRYPT_VERIFYCONTEXT needs no key container. On failure the handle is set to 0, which
        // CryptHash treats as having no provider.
        if (!CryptAcquireContextW(&m_provider, nullptr, nullptr, PROV_RSA_FULL,
                                  CRYPT_VERIFYCONTEXT)) {
            m_provider = 0;
        }
    }
    CryptProvider(const CryptProvider&) = delete;
    CryptProvider& operator=(const CryptProvider&) = delete;
    ~CryptProvider() {
        if (m_provider) CryptReleaseContext(m_provider, 0);
    }
    HCRYPTPROV get() const { return m_provider; }

private:
    HCRYPTPROV m_provider = 0;
};

class CryptHash {
public:
    explicit CryptHash(HCRYPTPROV provider) {
        // A zero handle marks failure, so the destructor skips CryptDestroyHash.
        if (!provider || !CryptCreateHash(provider, CALG_MD5, 0, 0, &m_hash)) m_hash = 0;
    }
    CryptHash(const CryptHash&) = delete;
    CryptHash& operator=(const CryptHash&) = delete;
    ~CryptHash() {
        if (m_hash) CryptDestroyHash(m_hash);
    }
    HCRYPTHASH get() const { return m_hash; }

private:
    HCRYPTHASH m_hash = 0;
};

}  // namespace

bool Md5Digest(const void* data, std::size_t size, unsigned char (&digest)[16]) {
    CryptProvider provider;
    CryptHash hash(provider.get());
    // This one check covers both a failed provider and a failed hash creation.
    if (!hash.get()) return false;
    // CryptHashData takes 32-bit lengths: larger inputs go in pieces.
    const BYTE* bytes = static_cast<const BYTE*>(data);
    do {
        // Pieces are at most 0x40000000 bytes. With size 0 the do-while still runs once with an
        // empty piece, so empty input is hashed too.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 0x40000000u));
        if (!CryptHashData(hash.get(), bytes, piece, 0)) return false;
        bytes += piece;
        size -= piece;
    } while (size > 0);
    BYTE out[16];
    DWORD length = sizeof(out);
    // Any length other than 16 fails before `digest` is touched.
    if (!CryptGetHashParam(hash.get(), HP_HASHVAL, out, &length, 0) || length != 16) return false;
    std::copy(out, out + 16, digest);
    return true;
}
