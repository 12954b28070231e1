/*
 * Converts between UTF-16 and the ANSI code page in two passes: the first measures the result and
 * the second writes it into a zero-filled buffer.
 */
#include "base/ansi_text.h"

#include "base/platform.h"

#include <vector>

bool WideToAnsi(const wchar_t* text, std::string& out) {
    if (!text) return false;
    const int size =
        WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, text, -1, nullptr, 0, nullptr, nullptr);
    // A length of -1 makes the measure include the terminator. The extra zero keeps the buffer
    // terminated when the measure fails and gives 0, and `out` then becomes empty.
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
    WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, text, -1, buffer.data(), size, nullptr, nullptr);
    out.assign(buffer.data());
    return true;
}

bool AnsiToWide(const char* text, std::wstring& out) {
    if (!text) return false;
    const int count = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
    std::vector<wchar_t> buffer(static_cast<size_t>(count > 0 ? count : 0) + 2, L'\0');
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, buffer.data(), count);
    out.assign(buffer.data());
    return true;
}
