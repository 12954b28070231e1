// The texts in which drives report their serial numbers, decoded from the raw
// bytes of a reply. Every decoder reads only the bytes it is given, stops at
// `outChars` - 1 characters and always terminates `out`. A byte becomes one
// character as the signed byte it is: 0x80 to 0xFF give U+FF80 to U+FFFF.
#pragma once

#include <cstddef>

// IDENTIFY data shorter than this ends before the serial number (words 10 to 19).
constexpr std::size_t kAtaSerialEnd = 40;

// ATA IDENTIFY data of `size` bytes: words 10 to 19, each word's high byte then its
// low byte, blanks dropped wherever they stand.
void AtaSerialText(const unsigned char* identify, std::size_t size, wchar_t* out,
                   std::size_t outChars);

// A serial number written as hexadecimal pairs: each group of four characters gives
// two bytes, the second pair first ("3157" gives "W1"). The text ends at its first
// zero byte or after `size` bytes; characters past its end and characters that are
// not hexadecimal digits count as 0. Bytes 0 and blanks are dropped.
void HexPairText(const char* text, std::size_t size, wchar_t* out, std::size_t outChars);

// Characters 0, 4, 8 and so on of a byte text that ends at its first zero byte or
// after `size` bytes, blanks dropped.
void EveryFourthText(const char* text, std::size_t size, wchar_t* out, std::size_t outChars);
