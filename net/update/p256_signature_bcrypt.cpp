/*
 * Opens the ECDSA P-256 provider, imports the 64-byte point as a public-key blob and checks the
 * raw r-then-s signature against the digest. Two small owners close the provider and destroy the
 * key on every return. The key is declared after the provider, so it is destroyed first.
 */
#include "net/update/p256_signature.h"

#include "base/platform.h"

#include <bcrypt.h>

#include <cstring>

namespace {

// Holds an opened provider handle, or null when opening failed; callers test get() before using
// it.
class Algorithm {
public:
    Algorithm() {
        if (BCryptOpenAlgorithmProvider(&m_handle, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0) != 0)
            m_handle = nullptr;
    }
    Algorithm(const Algorithm&) = delete;
    Algorithm& operator=(const Algorithm&) = delete;
    ~Algorithm() {
        if (m_handle) BCryptCloseAlgorithmProvider(m_handle, 0);
    }
    BCRYPT_ALG_HANDLE get() const { return m_handle; }

private:
    BCRYPT_ALG_HANDLE m_handle = nullptr;
};

class KeyHandle {
public:
    KeyHandle(BCRYPT_ALG_HANDLE algorithm, const unsigned char (&point)[64]) {
        // The blob is the header followed by X and Y, 32 bytes each, matching the header's key
        // length of 32.
        unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64] = {};
        BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
        std::memcpy(blob, &header, sizeof(header));
        std::memcpy(blob + sizeof(header), point, 64);
        if (BCryptImportKeyPair(algorithm, nullptr, BCRYPT_ECCPUBLIC_BLOB, &m_handle, blob,
                                sizeof(blob), 0) != 0) {
            m_handle = nullptr;
        }
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    ~KeyHandle() {
        if (m_handle) BCryptDestroyKey(m_handle);
    }
    BCRYPT_KEY_HANDLE get() const { return m_handle; }

private:
    BCRYPT_KEY_HANDLE m_handle = nullptr;
};

}  // namespace

bool VerifyP256Signature(const unsigned char (&publicKey)[64], const unsigned char (&digest)[32],
                         const unsigned char (&signature)[64]) {
    const Algorithm algorithm;
    if (!algorithm.get()) return false;
    const KeyHandle key(algorithm.get(), publicKey);
    if (!key.get()) return false;
    // BCryptVerifySignature takes non-const pointers, so the digest and signature are copied into
    // local buffers first.
    unsigned char hash[32];
    unsigned char pair[64];
    std::memcpy(hash, digest, sizeof(hash));
    std::memcpy(pair, signature, sizeof(pair));
    // Only status 0 means the signature matches; any other status, whether a mismatch or an error,
    // gives false.
    return BCryptVerifySignature(key.get(), nullptr, hash, sizeof(hash), pair, sizeof(pair), 0) ==
           0;
}
