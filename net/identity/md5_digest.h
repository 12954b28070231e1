// MD5 (RFC 1321) from the system's own cryptography: one function, one backend
// file per platform.
#pragma once

#include <cstddef>

// False when the cryptography library could not compute it; `digest` is then
// left as it was.
bool Md5Digest(const void* data, std::size_t size, unsigned char (&digest)[16]);
