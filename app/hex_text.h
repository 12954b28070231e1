// Text form of a 16-byte digest.
#pragma once

#include <string>

// 32 lower-case hexadecimal digits, high nibble first.
std::wstring BytesToHex(const unsigned char (&bytes)[16]);
