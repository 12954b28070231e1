// The download host's seal on its installer: the SHA-256 of the bytes it serves
// and an ECDSA P-256 signature of that digest (r then s), both as hexadecimal
// text for the version file.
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

    // 128 hexadecimal digits, or empty when signing failed.
    std::string SignDigestOf(const std::string& bytes) const;

private:
    struct Key;
    explicit SigningKey(std::unique_ptr<Key> key);
    std::unique_ptr<Key> m_key;
};

}  // namespace portal
