// The download host's signature on its version file: an ECDSA P-256 signature
// (r then s, hexadecimal) over the SHA-256 of the manifest's canonical text, and
// the SHA-256 of the installer the manifest names.
#pragma once

#include <memory>
#include <string>

namespace portal {

// 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& bytes);

class SigningKey {
public:
    // The private key in a PEM file; null when it cannot be read.
    static std::unique_ptr<SigningKey> Load(const std::string& path);
    // A fresh key that no client knows.
    static std::unique_ptr<SigningKey> Generate();
    ~SigningKey();

    // 128 hexadecimal digits over the SHA-256 of `bytes`, or empty when signing failed.
    std::string SignDigestOf(const std::string& bytes) const;
    // The public key as the client's build takes it: X then Y, 128 hexadecimal digits.
    std::string PublicHex() const;

private:
    struct Key;
    explicit SigningKey(std::unique_ptr<Key> key);
    std::unique_ptr<Key> m_key;
};

}  // namespace portal
