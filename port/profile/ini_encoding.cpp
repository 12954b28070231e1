#include "profile/ini_encoding.h"

#include "sys/code_page.h"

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

}  // namespace

IniText DecodeIni(const std::string& bytes) {
    IniText result;
    if (StartsWith(bytes, kUtf16Mark)) {
        result.encoding = IniEncoding::kUtf16WithMark;
        DecodeText("UTF-16LE", bytes.data() + 2, bytes.size() - 2, result.text);
    } else if (StartsWith(bytes, kUtf8Mark)) {
        result.encoding = IniEncoding::kUtf8WithMark;
        DecodeText("UTF-8", bytes.data() + 3, bytes.size() - 3, result.text);
    } else if (!DecodeText("UTF-8", bytes.data(), bytes.size(), result.text)) {
        DecodeText(kAnsiCharset, bytes.data(), bytes.size(), result.text);
    }
    return result;
}

std::string EncodeIni(const IniText& text) {
    std::string bytes;
    const bool utf16 = text.encoding == IniEncoding::kUtf16WithMark;
    EncodeText(utf16 ? "UTF-16LE" : "UTF-8", text.text.data(), text.text.size(),
               utf16 ? std::string("?\0", 2) : "?", bytes);
    if (utf16) return std::string(kUtf16Mark) + bytes;
    return text.encoding == IniEncoding::kUtf8WithMark ? std::string(kUtf8Mark) + bytes : bytes;
}

}  // namespace port
