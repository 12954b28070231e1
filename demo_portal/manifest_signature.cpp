/*
 * Signs bytes with an ECDSA P-256 private key held as an OpenSSL EVP_PKEY, and hashes bytes with
 * SHA-256, giving both as lower-case hexadecimal. A SigningKey comes only from Load, which reads a
 * PEM file, or Generate, which makes a fresh P-256 key. Its private Key struct owns the EVP_PKEY
 * for the object's life. SignDigestOf hashes, signs the digest, and turns OpenSSL's DER signature
 * into fixed-width r then s. PublicHex exports the public point without its format byte. Each
 * failure yields null or an empty string rather than an error.
 */
#include "demo_portal/manifest_signature.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

namespace portal {
namespace {

// Each byte becomes two digits, high half first; 0x3a gives "3a", so the text is always twice
// `size` long.
std::string Hex(const unsigned char* bytes, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// Succeeds only when EVP_Digest reports success and wrote exactly 32 bytes into `digest`.
bool Sha256(const std::string& bytes, unsigned char (&digest)[32]) {
    unsigned int length = 0;
    return EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) == 1 &&
           length == 32;
}

}  // namespace

// Keeps OpenSSL types out of the header; the destructor frees pkey whenever the Key goes,
// including on the early returns in Load and Generate.
struct SigningKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

SigningKey::SigningKey(std::unique_ptr<Key> key) : m_key(std::move(key)) {}

SigningKey::~SigningKey() = default;

// The file is closed right after reading; null when it cannot be opened or holds no private key
// PEM_read_PrivateKey accepts.
std::unique_ptr<SigningKey> SigningKey::Load(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return nullptr;
    auto key = std::make_unique<Key>();
    key->pkey = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (key->pkey == nullptr) return nullptr;
    return std::unique_ptr<SigningKey>(new SigningKey(std::move(key)));
}

std::unique_ptr<SigningKey> SigningKey::Generate() {
    auto key = std::make_unique<Key>();
    key->pkey = EVP_EC_gen("P-256");
    if (key->pkey == nullptr) return nullptr;
    return std::unique_ptr<SigningKey>(new SigningKey(std::move(key)));
}

std::string SigningKey::SignDigestOf(const std::string& bytes) const {
    unsigned char digest[32];
    if (!Sha256(bytes, digest)) return std::string();
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(m_key->pkey, nullptr);
    unsigned char der[128];
    // In and out: the buffer's capacity goes in, the DER length written comes back.
    size_t derLength = sizeof(der);
    const bool signed_ = context != nullptr && EVP_PKEY_sign_init(context) == 1 &&
                         EVP_PKEY_sign(context, der, &derLength, digest, sizeof(digest)) == 1;
    EVP_PKEY_CTX_free(context);
    if (!signed_) return std::string();
    // The client reads r and s as two 32-byte numbers, not DER.
    const unsigned char* cursor = der;
    // d2i_ECDSA_SIG advances `cursor` past what it parsed; `der` itself is untouched.
    ECDSA_SIG* pair = d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(derLength));
    if (pair == nullptr) return std::string();
    unsigned char raw[64];
    // BN_bn2binpad left-pads with zeros, so an r of 31 significant bytes still fills its full
    // 32-byte half.
    const bool ok = BN_bn2binpad(ECDSA_SIG_get0_r(pair), raw, 32) == 32 &&
                    BN_bn2binpad(ECDSA_SIG_get0_s(pair), raw + 32, 32) == 32;
    ECDSA_SIG_free(pair);
    return ok ? Hex(raw, sizeof(raw)) : std::string();
}

// An uncompressed P-256 point is 65 bytes, 0x04 then X and Y of 32 each; any other length or
// leading byte gives empty text.
std::string SigningKey::PublicHex() const {
    unsigned char point[65];
    size_t length = 0;
    if (EVP_PKEY_get_octet_string_param(m_key->pkey, OSSL_PKEY_PARAM_PUB_KEY, point, sizeof(point),
                                        &length) != 1 ||
        length != sizeof(point) || point[0] != 0x04) {
        return std::string();
    }
    return Hex(point + 1, 64);
}

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[32];
    return Sha256(bytes, digest) ? Hex(digest, sizeof(digest)) : std::string();
}

}  // namespace portal
