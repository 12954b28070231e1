// Digests, keys and signatures of the version file arrive as hexadecimal text:
// reading must accept exactly the texts of the right length made of digits, and
// reading back what was written gives the same bytes.
#include "base/hex_text.h"
#include "fuzz/fuzz_support.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {

using fuzz::Require;

bool IsHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

}  // namespace

// The input's first byte picks the size asked for, the rest is the text; the
// text is read both as bytes and as wide characters beyond one byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t asked = data[0] % 80;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::wstring text = fuzz::Widen(bytes);
    // Characters whose low byte is a digit must not pass for one.
    if (!text.empty() && data[0] >= 160) text[0] = static_cast<wchar_t>(text[0] | 0x100);

    std::vector<unsigned char> out(asked + 1, 0xAA);
    const bool read = HexToBytes(text, out.data(), asked);
    bool digits = true;
    for (const wchar_t c : text) digits = digits && IsHexDigit(c);
    Require(read == (text.size() == 2 * asked && digits), "read exactly the right texts");
    Require(out[asked] == 0xAA, "nothing written past the size");
    if (!read) return 0;

    // Back to text: the same digits in lower case.
    std::wstring again;
    for (size_t i = 0; i < asked; ++i) {
        static const wchar_t kDigits[] = L"0123456789abcdef";
        again += kDigits[out[i] >> 4];
        again += kDigits[out[i] & 0x0F];
    }
    Require(again == Lower(text), "bytes read give the text back");

    if (asked == 16) {
        unsigned char sixteen[16];
        for (size_t i = 0; i < 16; ++i) sixteen[i] = out[i];
        const std::wstring written = BytesToHex(sixteen);
        Require(written == Lower(text), "written digits are lower case, high nibble first");
        unsigned char back[16];
        Require(HexToBytes(written, back, 16), "written text reads back");
        for (size_t i = 0; i < 16; ++i) Require(back[i] == sixteen[i], "same bytes");
    }
    return 0;
}
