/*
 * Computes MD5 with OpenSSL's one-shot EVP_Digest. `digest` is written only after success with a
 * 16-byte result.
 */
#include "net/identity/md5_digest.h"

#include <openssl/evp.h>

bool Md5Digest(const void* data, std::size_t size, unsigned char (&digest)[16]) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, out, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        return false;
    }
    for (unsigned int i = 0; i < 16; ++i) digest[i] = out[i];
    return true;
}
