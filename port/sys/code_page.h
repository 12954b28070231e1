// Conversions between wide text and a character set, through iconv, that go on
// over bad input the way Windows does: a byte sequence that does not decode gives
// U+FFFD, a character the set lacks gives a fallback text.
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
