/*
 * Converts 16-byte digests to text and reads hex text back into a caller's buffer, two digits per
 * byte.
 */
#include "base/hex_text.h"

std::wstring BytesToHex(const unsigned char (&bytes)[16]) {
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    text.reserve(32);
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

namespace {

// The value 0 to 15 of one hexadecimal digit, or -1 for any other character.
int NibbleOf(wchar_t digit) {
    if (digit >= L'0' && digit <= L'9') return digit - L'0';
    if (digit >= L'a' && digit <= L'f') return digit - L'a' + 10;
    if (digit >= L'A' && digit <= L'F') return digit - L'A' + 10;
    return -1;
}

}  // namespace

bool HexToBytes(const std::wstring& text, unsigned char* bytes, std::size_t size) {
    // Length is checked first, so size 0 accepts only an empty text; a bad digit found later
    // leaves the earlier bytes already written.
    if (text.size() != 2 * size) return false;
    for (std::size_t i = 0; i < size; ++i) {
        const int high = NibbleOf(text[2 * i]);
        const int low = NibbleOf(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}
