/*
 * Gives the same contract over an EVP digest context. ok starts true only when the context exists
 * and is set up for SHA-256, and each call leaves it false once any step has failed.
 */
#include "net/update/sha256_digest.h"

#include <openssl/evp.h>

struct CSha256::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    ~State() { EVP_MD_CTX_free(context); }
};

CSha256::CSha256() : m_state(std::make_unique<State>()) {}

CSha256::~CSha256() = default;

bool CSha256::Update(const void* data, std::size_t size) {
    m_state->ok = m_state->ok && EVP_DigestUpdate(m_state->context, data, size) == 1;
    return m_state->ok;
}

bool CSha256::Finish(unsigned char (&digest)[32]) {
    unsigned int length = 0;
    m_state->ok =
        m_state->ok && EVP_DigestFinal_ex(m_state->context, digest, &length) == 1 && length == 32;
    return m_state->ok;
}
