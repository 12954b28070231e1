// The bytes of an INI file as text. Our files are UTF-8; a file that starts with a
// UTF-16LE byte-order mark (as Windows tools write one to keep non-ANSI text) is
// UTF-16LE; a file written in the ANSI code page by Windows is read and written
// in it.
//
// Nothing is lost: bytes that do not decode come out as characters that encode
// back to the same bytes (a byte that is not UTF-8 as U+DC00 + the byte, half a
// UTF-16 surrogate pair as itself), so one bad character never moves how the
// rest of the file reads, and writing the text back gives the file's own bytes.
#pragma once

#include <cstddef>
#include <string>

namespace port {

enum class IniEncoding { kUtf8, kUtf8WithMark, kUtf16WithMark, kAnsi };

// The byte-order mark decides; without one the file is UTF-8, unless most of its
// non-ASCII bytes are not UTF-8 and all of them read, and write back, as whole
// characters of the ANSI code page (so no ASCII character is taken into one).
IniEncoding DetectIniEncoding(const std::string& bytes);

// Bytes of the mark at the start of the file.
size_t IniMarkSize(IniEncoding encoding);
std::string IniMark(IniEncoding encoding);
// Bytes of one code unit: 2 for UTF-16, 1 otherwise. ASCII characters are single
// units in every one of these encodings and never part of another character.
size_t IniUnitSize(IniEncoding encoding);

// A run of whole units (no mark).
std::wstring DecodeIniText(IniEncoding encoding, const char* bytes, size_t length);
// Characters the encoding cannot hold become "?".
std::string EncodeIniText(IniEncoding encoding, const std::wstring& text);

}  // namespace port
