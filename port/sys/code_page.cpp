#include "sys/code_page.h"

#include "sys/text_convert.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace port {
namespace {

// One conversion descriptor for one conversion, so concurrent callers share nothing.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false on an invalid or incomplete input
    // sequence (left in `in`), true when the input is used up.
    template <typename Out>
    bool Run(const char*& in, size_t& inLeft, std::basic_string<Out>& out) {
        Out chunk[256];
        while (inLeft > 0) {
            char* next = reinterpret_cast<char*>(chunk);
            size_t room = sizeof chunk;
            const size_t result = iconv(cd_, const_cast<char**>(&in), &inLeft, &next, &room);
            out.append(chunk,
                       static_cast<size_t>(next - reinterpret_cast<char*>(chunk)) / sizeof(Out));
            if (result == static_cast<size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

bool IsUtf8(const char* charset) {
    return std::strcmp(charset, "UTF-8") == 0;
}

// How many bytes of a UTF-8 sequence that does not decode stand for one U+FFFD:
// the longest start of a valid sequence, at least one byte.
size_t BadUtf8Length(const unsigned char* bytes, size_t left) {
    const unsigned char lead = bytes[0];
    const size_t expected = lead >= 0xC2 && lead <= 0xDF   ? 2
                            : lead >= 0xE0 && lead <= 0xEF ? 3
                            : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                           : 1;
    size_t length = 1;
    for (; length < expected && length < left; ++length) {
        const unsigned char next = bytes[length];
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (length == 1) {
            low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        }
        if (next < low || next > high) break;
    }
    return length;
}

// A double-byte lead takes the next byte with it, as one bad character; never a
// zero byte, which ends the text.
size_t BadDoubleByteLength(const unsigned char* bytes, size_t left) {
    return bytes[0] >= 0x81 && bytes[0] <= 0xFE && left >= 2 && bytes[1] != 0 ? 2 : 1;
}

// iconv takes UTF-8 up to 31 bits; Unicode, and Windows, end at U+10FFFF.
bool DecodeUtf8(const char* bytes, size_t length, std::wstring& out) {
    const std::string text(bytes, length);
    bool clean = true;
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const size_t sequence = Utf8SequenceAt(text, i, code);
        if (sequence != 0) {
            out += static_cast<wchar_t>(code);
            i += sequence;
            continue;
        }
        out += L'\uFFFD';
        i +=
            BadUtf8Length(reinterpret_cast<const unsigned char*>(text.data()) + i, text.size() - i);
        clean = false;
    }
    return clean;
}

bool EncodeUtf8(const wchar_t* text, size_t length, const std::string& fallback, std::string& out) {
    bool clean = true;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += fallback;
            clean = false;
        } else {
            out += Utf8FromWide(std::wstring(1, text[i]));
        }
    }
    return clean;
}

}  // namespace

bool DecodeText(const char* charset, const char* bytes, size_t length, std::wstring& out) {
    out.clear();
    if (IsUtf8(charset)) return DecodeUtf8(bytes, length, out);
    Converter converter("WCHAR_T", charset);
    if (!converter.valid()) return false;
    bool clean = true;
    const char* in = bytes;
    size_t left = length;
    // Unicode sets put U+FFFD where bytes do not decode; code pages their default character.
    const bool unicode = std::strncmp(charset, "UTF-", 4) == 0;
    while (!converter.Run(in, left, out)) {
        const auto* bad = reinterpret_cast<const unsigned char*>(in);
        const size_t skip = unicode ? 1 : BadDoubleByteLength(bad, left);
        out += unicode ? L'\uFFFD' : L'?';
        in += skip;
        left -= skip;
        clean = false;
    }
    return clean;
}

bool EncodeText(const char* charset, const wchar_t* text, size_t length,
                const std::string& fallback, std::string& out) {
    out.clear();
    if (IsUtf8(charset)) return EncodeUtf8(text, length, fallback, out);
    Converter converter(charset, "WCHAR_T");
    if (!converter.valid()) return false;
    bool clean = true;
    const char* in = reinterpret_cast<const char*>(text);
    size_t left = length * sizeof(wchar_t);
    while (!converter.Run(in, left, out)) {
        out += fallback;
        in += sizeof(wchar_t);
        left -= sizeof(wchar_t);
        clean = false;
    }
    return clean;
}

}  // namespace port
