#include "base/outside_address.h"

#include "base/ascii_text.h"

std::wstring OutsideAddress(const std::wstring& url) {
    if (!StartsWithAsciiNoCase(url, L"http://") && !StartsWithAsciiNoCase(url, L"https://")) {
        return std::wstring();
    }
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring address;
    address.reserve(url.size());
    for (const wchar_t c : url) {
        // A blank or quote would end the argument, a control character has no
        // place on a command line.
        if (c == L' ' || c == L'"' || c < 0x20 || c == 0x7F) {
            address += L'%';
            address += kDigits[c >> 4];
            address += kDigits[c & 0x0F];
        } else {
            address += c;
        }
    }
    return address;
}
