// UTF-8 (the Linux side) to and from the client's wide text.
#pragma once

#include <string>

namespace port {

// The length of the well-formed UTF-8 character at `i` (its code point in `code`),
// or 0 when the bytes there are not one.
size_t Utf8SequenceAt(const std::string& text, size_t i, char32_t& code);

// Bytes that are not UTF-8 give U+FFFD, one per byte.
std::wstring WideFromUtf8(const std::string& text);
// Characters no UTF-8 text holds (surrogates, beyond U+10FFFF) give U+FFFD.
std::string Utf8FromWide(const std::wstring& text);

// For bytes that must come back as they were (file names, settings files): a byte
// that is not part of UTF-8 becomes the lone surrogate U+DC00 + the byte, which no
// UTF-8 text decodes to, and Utf8FromWideKeepingBytes turns every U+DC00..U+DCFF
// back into its byte. So any bytes give back the same bytes.
constexpr wchar_t kByteEscape = 0xDC00;
std::wstring WideFromUtf8KeepingBytes(const std::string& bytes);
std::string Utf8FromWideKeepingBytes(const std::wstring& text);

}  // namespace port
