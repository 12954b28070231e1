#include "profile/ini_encoding.h"

#include "sys/code_page.h"
#include "sys/text_convert.h"

#include <string_view>

namespace port {
namespace {

// Constant-initialised: settings are read during the client's static construction,
// before any dynamically initialised object of this file would exist.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

bool StartsWith(const std::string& bytes, std::string_view prefix) {
    return bytes.compare(0, prefix.size(), prefix) == 0;
}

// Weighs how much the bytes look like UTF-8: the bytes of well-formed multi-byte
// characters, where a two-byte one counts half (code page 936 text makes those by
// chance: a lead byte of C2 to DF and a trail byte of 80 to BF), against the
// bytes that are not UTF-8.
void CountUtf8(const std::string& bytes, size_t& utf8Weight, size_t& bad) {
    utf8Weight = 0;
    bad = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(bytes, i, code);
        if (length == 0) ++bad;
        utf8Weight += length == 2 ? 1 : length;
        i += length != 0 ? length : 1;
    }
}

// Every non-ASCII byte is a lead with a non-ASCII trail, and the whole decodes
// and encodes back to itself.
bool IsWholeAnsiText(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) continue;
        if (byte < 0x81 || byte > 0xFE || i + 1 >= bytes.size()) return false;
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (trail < 0x80 || trail > 0xFE) return false;
    }
    std::wstring text;
    std::string back;
    return DecodeText(kAnsiCharset, bytes.data(), bytes.size(), text) &&
           EncodeText(kAnsiCharset, text.data(), text.size(), "?", back) && back == bytes;
}

std::wstring DecodeUtf16(const char* bytes, size_t length) {
    std::wstring text;
    text.reserve(length / 2);
    auto unit = [bytes](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    const size_t units = length / 2;
    for (size_t i = 0; i < units; ++i) {
        const char32_t high = unit(i);
        if (high >= 0xD800 && high <= 0xDBFF && i + 1 < units) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text += static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // Half a pair stays what it is.
        text += static_cast<wchar_t>(high);
    }
    return text;
}

std::string EncodeUtf16(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    auto put = [&bytes](char32_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    };
    for (const wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF) {
            put(U'?');
        } else if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return bytes;
}

}  // namespace

IniEncoding DetectIniEncoding(const std::string& bytes) {
    if (StartsWith(bytes, kUtf16Mark)) return IniEncoding::kUtf16WithMark;
    if (StartsWith(bytes, kUtf8Mark)) return IniEncoding::kUtf8WithMark;
    size_t utf8Weight = 0;
    size_t bad = 0;
    CountUtf8(bytes, utf8Weight, bad);
    return bad > utf8Weight && IsWholeAnsiText(bytes) ? IniEncoding::kAnsi : IniEncoding::kUtf8;
}

size_t IniMarkSize(IniEncoding encoding) {
    return IniMark(encoding).size();
}

std::string IniMark(IniEncoding encoding) {
    switch (encoding) {
        case IniEncoding::kUtf8WithMark:
            return std::string(kUtf8Mark);
        case IniEncoding::kUtf16WithMark:
            return std::string(kUtf16Mark);
        default:
            return std::string();
    }
}

size_t IniUnitSize(IniEncoding encoding) {
    return encoding == IniEncoding::kUtf16WithMark ? 2 : 1;
}

std::wstring DecodeIniText(IniEncoding encoding, const char* bytes, size_t length) {
    if (encoding == IniEncoding::kUtf16WithMark) return DecodeUtf16(bytes, length);
    if (encoding == IniEncoding::kAnsi) {
        std::wstring text;
        DecodeText(kAnsiCharset, bytes, length, text);
        return text;
    }
    return WideFromUtf8KeepingBytes(std::string(bytes, length));
}

std::string EncodeIniText(IniEncoding encoding, const std::wstring& text) {
    if (encoding == IniEncoding::kUtf16WithMark) return EncodeUtf16(text);
    if (encoding == IniEncoding::kAnsi) {
        std::string bytes;
        EncodeText(kAnsiCharset, text.data(), text.size(), "?", bytes);
        return bytes;
    }
    return Utf8FromWideKeepingBytes(text);
}

}  // namespace port
