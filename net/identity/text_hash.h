// The machine hashes are taken over the ANSI bytes of a text.
#pragma once

#include <string>

// MD5 of the text in the ANSI code page (no terminator), as 32 lower-case
// hexadecimal digits; empty when the digest could not be computed.
std::wstring HashText(const wchar_t* text);
