// ASCII letters and digits inside wide text. Addresses, schemes, host names and
// the folder names Windows compares fold only these: a locale's case rules
// would change what matches from one machine to the next.
#pragma once

#include <string>

inline bool IsAsciiAlpha(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

inline bool IsAsciiDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

inline wchar_t LowerAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

inline std::wstring LowerAscii(std::wstring text) {
    for (wchar_t& c : text) c = LowerAscii(c);
    return text;
}

// Whether `text` begins with `lowerPrefix` (given in lower case) in any case.
inline bool StartsWithAsciiNoCase(const std::wstring& text, const std::wstring& lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (LowerAscii(text[i]) != lowerPrefix[i]) return false;
    }
    return true;
}
