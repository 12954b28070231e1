/*
 * Loads the 64-byte point, with a 0x04 tag in front, as a prime256v1 public key built from
 * parameters. It turns the r and s halves into an ECDSA_SIG, encodes that as DER and has
 * EVP_PKEY_verify check the encoding over the digest. Every OpenSSL object is held by a unique_ptr
 * with its own free function, so each early return releases whatever was already made.
 */
#include "net/update/p256_signature.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>

namespace {

// Takes the free function as a template argument, so each alias below names its own owning pointer
// type with no deleter to pass in.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* object) const { Free(object); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

using ParamBuilder = Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>;
using Params = Owned<OSSL_PARAM, OSSL_PARAM_free>;
using KeyContext = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Signature = Owned<ECDSA_SIG, ECDSA_SIG_free>;

Key PublicKeyFromPoint(const unsigned char (&point)[64]) {
    // 65 bytes: the tag byte, then X, then Y.
    unsigned char encoded[65] = {0x04};  // an uncompressed point
    for (int i = 0; i < 64; ++i) encoded[i + 1] = point[i];
    const ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!builder ||
        !OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1",
                                         0) ||
        !OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, encoded,
                                          sizeof(encoded))) {
        return nullptr;
    }
    const Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        return nullptr;
    }
    return Key(key);
}

}  // namespace

bool VerifyP256Signature(const unsigned char (&publicKey)[64], const unsigned char (&digest)[32],
                         const unsigned char (&signature)[64]) {
    const Key key = PublicKeyFromPoint(publicKey);
    if (!key) return false;
    // OpenSSL checks signatures in their DER form.
    Signature pair(ECDSA_SIG_new());
    // Both halves are read big endian: r from the first 32 bytes, s from the next 32.
    BIGNUM* r = BN_bin2bn(signature, 32, nullptr);
    BIGNUM* s = BN_bin2bn(signature + 32, 32, nullptr);
    // ECDSA_SIG_set0 takes ownership of r and s only when it succeeds, so on failure they are
    // freed here; BN_free accepts null.
    if (!pair || !r || !s || ECDSA_SIG_set0(pair.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return false;
    }
    unsigned char* der = nullptr;
    // With a null output pointer, i2d_ECDSA_SIG allocates the buffer itself and stores it in der;
    // derOwner frees it with OPENSSL_free.
    const int derLength = i2d_ECDSA_SIG(pair.get(), &der);
    if (derLength <= 0) return false;
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> derOwner(
        der, [](unsigned char* bytes) { OPENSSL_free(bytes); });
    const KeyContext context(EVP_PKEY_CTX_new(key.get(), nullptr));
    // EVP_PKEY_verify returns 1 only for a valid signature; 0 for a mismatch and a negative value
    // for an error both give false.
    return context && EVP_PKEY_verify_init(context.get()) == 1 &&
           EVP_PKEY_verify(context.get(), der, static_cast<size_t>(derLength), digest,
                           sizeof(digest)) == 1;
}
