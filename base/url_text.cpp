/*
 * Percent-encodes and decodes byte strings, pulls one raw query value from a wide address, and
 * escapes wide text for addresses; AppendPercent is the shared %XX writer whose digit table sets
 * the case.
 */
#include "base/url_text.h"

#include "base/ansi_text.h"

namespace {

bool IsKeptByEncoder(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        case '~':
        case '!':
        case '*':
        case '(':
        case ')':
        case '\'':
            return true;
        default:
            return false;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works for narrow and wide strings; the high nibble comes first, so byte 0xD6 gives %D6 or %d6
// depending on the table.
template <typename Text>
void AppendPercent(Text& out, unsigned char byte, const char* digits) {
    out += '%';
    out += static_cast<typename Text::value_type>(digits[byte >> 4]);
    out += static_cast<typename Text::value_type>(digits[byte & 0x0F]);
}

}  // namespace

std::string UrlEncode(const std::string& text) {
    std::string out;
    // Reserves the worst case, every byte becoming three characters.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsKeptByEncoder(byte)) {
            out += c;
        } else {
            AppendPercent(out, byte, "0123456789abcdef");
        }
    }
    return out;
}

std::string UrlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%2B" becomes '+', not a blank, because each character is converted only once.
                c = static_cast<char>(high * 16 + low);
                i += 2;
            }
        }
        // Checked after decoding, so "%00" ends the result just as a raw zero byte does.
        if (c == '\0') break;
        out += c;
    }
    return out;
}

std::wstring GetUrlParam(const std::wstring& name, const std::wstring& url) {
    const std::wstring key = name + L"=";
    const size_t at = url.find(key);
    if (at == std::wstring::npos) return std::wstring();
    const size_t start = at + key.size();
    // For "a=1&b=2" and name b the value runs from index 6 to the end, giving "2"; nothing is
    // decoded.
    const size_t end = url.find(L'&', start);
    return url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

std::wstring EscapeAddressText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == L'\r' || c == L'\n') continue;
        if (c == L' ' || c == L'#' || c == L'"') {
            AppendPercent(out, static_cast<unsigned char>(c), "0123456789ABCDEF");
        } else if (static_cast<unsigned long>(c) >= 0x80) {
            const wchar_t one[2] = {c, L'\0'};
            std::string bytes;
            WideToAnsi(one, bytes);
            for (const char b : bytes) {
                AppendPercent(out, static_cast<unsigned char>(b), "0123456789ABCDEF");
            }
        } else {
            out += c;
        }
    }
    return out;
}
