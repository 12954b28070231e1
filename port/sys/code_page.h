// Conversions between wide text and a character set, through iconv, that go on
// over bad input the way Windows does: bytes that do not decode give U+FFFD in a
// Unicode set (one for the longest start of a valid UTF-8 sequence) and "?" in a
// code page (a double-byte lead with its next byte); a character the set lacks
// gives a fallback text.
#pragma once

#include <string>

namespace port {

// The iconv name of the ANSI code page.
constexpr const char* kAnsiCharset = "CP936";

// False when some input did not decode.
bool DecodeText(const char* charset, const char* bytes, size_t length, std::wstring& out);
// False when some character was replaced by `fallback`.
bool EncodeText(const char* charset, const wchar_t* text, size_t length,
                const std::string& fallback, std::string& out);

}  // namespace port
