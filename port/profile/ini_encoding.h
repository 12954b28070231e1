// The bytes of an INI file as text. Our files are UTF-8; a file that starts with a
// UTF-16LE byte-order mark (as Windows tools write one to keep non-ANSI text) is
// read and written as UTF-16LE; a file that is not valid UTF-8 was written in the
// ANSI code page by Windows and is read as such.
#pragma once

#include <string>

namespace port {

enum class IniEncoding { kUtf8, kUtf8WithMark, kUtf16WithMark };

struct IniText {
    std::wstring text;
    IniEncoding encoding = IniEncoding::kUtf8;
};

IniText DecodeIni(const std::string& bytes);
// New ANSI-code-page files are rewritten as UTF-8, the encoding of our own files.
std::string EncodeIni(const IniText& text);

}  // namespace port
