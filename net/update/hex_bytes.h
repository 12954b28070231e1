// Hexadecimal texts of the version file read as bytes.
#pragma once

#include <cstddef>
#include <string>

// True when `text` is exactly 2 * `size` hexadecimal digits (either case); the
// bytes go to `bytes`, high nibble first.
bool HexToBytes(const std::wstring& text, unsigned char* bytes, std::size_t size);
