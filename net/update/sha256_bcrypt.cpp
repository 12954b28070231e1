/*
 * Keeps a BCrypt SHA-256 provider and hash object in State together with one ok flag. The flag
 * turns false at the first failing call and stays false, so after any failure Update and Finish do
 * no more work and report false.
 */
#include "net/update/sha256_digest.h"

#include "base/platform.h"

#include <bcrypt.h>

struct CSha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = false;
    // If the provider opens but the hash object does not, ok is false and the destructor still
    // closes the provider.
    State() {
        ok = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) == 0 &&
             BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
    }
    ~State() {
        if (hash) BCryptDestroyHash(hash);
        if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

CSha256::CSha256() : m_state(std::make_unique<State>()) {}

CSha256::~CSha256() = default;

bool CSha256::Update(const void* data, std::size_t size) {
    // BCrypt takes at most 4 GB at a time.
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (m_state->ok && size > 0) {
        // Each piece is at most 2^30 bytes, so it fits in a ULONG; 3 GiB goes as three pieces.
        const ULONG piece = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
        m_state->ok = BCryptHashData(m_state->hash, const_cast<PUCHAR>(bytes), piece, 0) == 0;
        bytes += piece;
        size -= piece;
    }
    return m_state->ok;
}

bool CSha256::Finish(unsigned char (&digest)[32]) {
    m_state->ok = m_state->ok && BCryptFinishHash(m_state->hash, digest, 32, 0) == 0;
    return m_state->ok;
}
