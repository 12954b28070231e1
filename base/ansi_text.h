// Conversions between UTF-16 (the client's text) and the ANSI code page (the bytes
// that addresses are percent-encoded from and hashes are taken over).
#pragma once

#include <string>

// Converts `text` to the ANSI code page; characters it cannot represent become its
// default character. A null text gives false and leaves `out` unchanged.
bool WideToAnsi(const wchar_t* text, std::string& out);

// Converts ANSI code-page bytes to UTF-16. A null text gives false and leaves `out`
// unchanged.
bool AnsiToWide(const char* text, std::wstring& out);
