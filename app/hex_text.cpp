/*
 * Turns a 16-byte digest into 32 lower-case hex digits, high nibble first; for example, byte 0xA7
 * gives "a7".
 */
#include "app/hex_text.h"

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
