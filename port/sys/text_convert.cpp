/*
 * Converts between UTF-8 and wide text by hand, validating each sequence strictly. Decode walks
 * the bytes and lets a callback pick the wide character for each byte that starts no valid
 * sequence. The encoders replace surrogates and out-of-range values with U+FFFD, and the
 * KeepingBytes encoder first turns escapes back into bytes.
 */
#include "sys/text_convert.h"

namespace port {

size_t Utf8SequenceAt(const std::string& text, size_t i, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte fixes the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4. Continuation bytes and 0xF8 upward give 0.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // A sequence cut off by the end of the text is invalid, so nothing past the end is read.
    if (length == 0 || i + length > text.size()) return 0;
    code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past U+10FFFF and surrogates. For example C0 80 decodes to 0,
    // which is below the two-byte minimum of 0x80.
    if (code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

namespace {

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsEncodable(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

template <typename BadByte>
std::wstring Decode(const std::string& text, BadByte badByte) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(text, i, code);
        out += length != 0 ? static_cast<wchar_t>(code) : badByte(text[i]);
        // An invalid byte consumes only itself, so decoding resumes at the next byte: "A\xFF"
        // gives A plus one substitute.
        i += length != 0 ? length : 1;
    }
    return out;
}

}  // namespace

std::wstring WideFromUtf8(const std::string& text) {
    return Decode(text, [](char) { return L'\uFFFD'; });
}

std::string Utf8FromWide(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        AppendUtf8(IsEncodable(c) ? c : 0xFFFD, out);
    }
    return out;
}

std::wstring WideFromUtf8KeepingBytes(const std::string& bytes) {
    return Decode(bytes, [](char byte) {
        return static_cast<wchar_t>(kByteEscape + static_cast<unsigned char>(byte));
    });
}

std::string Utf8FromWideKeepingBytes(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        // Each U+DC00..U+DCFF becomes the single byte c − 0xDC00, so U+DCFF gives 0xFF. These
        // values skip AppendUtf8, which would otherwise replace them as surrogates.
        if (c >= kByteEscape && c <= kByteEscape + 0xFF) {
            out += static_cast<char>(c - kByteEscape);
        } else {
            AppendUtf8(IsEncodable(c) ? c : 0xFFFD, out);
        }
    }
    return out;
}

}  // namespace port
