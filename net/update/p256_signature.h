// ECDSA over the curve P-256: does a signature (r then s, 32 bytes each, big
// endian) made over a SHA-256 digest verify against a public key (the point's X
// then Y, 32 bytes each)? Through BCrypt on Windows and OpenSSL elsewhere.
#pragma once

bool VerifyP256Signature(const unsigned char (&publicKey)[64], const unsigned char (&digest)[32],
                         const unsigned char (&signature)[64]);
