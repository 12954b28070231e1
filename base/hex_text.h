// Hexadecimal text of bytes, both ways: digests shown as text, and the keys,
// hashes and signatures of the version file read back as bytes.
#pragma once

#include <cstddef>
#include <string>

// 32 lower-case hexadecimal digits, high nibble first.
std::wstring BytesToHex(const unsigned char (&bytes)[16]);

// True when `text` is exactly 2 * `size` hexadecimal digits (either case); the
// bytes go to `bytes`, high nibble first.
bool HexToBytes(const std::wstring& text, unsigned char* bytes, std::size_t size);
