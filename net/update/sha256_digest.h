// SHA-256 from the system's own cryptography (BCrypt on Windows, OpenSSL
// elsewhere), fed piece by piece so that a large file is never held whole.
#pragma once

#include <cstddef>
#include <memory>

class CSha256 {
public:
    CSha256();
    CSha256(const CSha256&) = delete;
    CSha256& operator=(const CSha256&) = delete;
    ~CSha256();

    // False when the library refused; the digest is then unusable.
    bool Update(const void* data, std::size_t size);
    // The digest of everything fed; false when any step failed.
    bool Finish(unsigned char (&digest)[32]);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
