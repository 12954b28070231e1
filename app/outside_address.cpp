/*
 * Readies an address for an outside browser: only http and https addresses pass, with spaces, tabs
 * and double quotes percent-encoded.
 */
#include "app/outside_address.h"

#include <cwctype>

namespace {

bool StartsWithNoCase(const std::wstring& text, const std::wstring& lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (static_cast<wchar_t>(std::towlower(text[i])) != lowerPrefix[i]) return false;
    }
    return true;
}

}  // namespace

std::wstring OutsideAddress(const std::wstring& url) {
    if (!StartsWithNoCase(url, L"http://") && !StartsWithNoCase(url, L"https://")) {
        // Empty marks a refusal; an accepted address keeps its scheme, so it is never empty.
        return std::wstring();
    }
    std::wstring address;
    address.reserve(url.size());
    for (const wchar_t c : url) {
        switch (c) {
            case L' ':
                address += L"%20";
                break;
            case L'\t':
                address += L"%09";
                break;
            case L'"':
                address += L"%22";
                break;
            default:
                address += c;
        }
    }
    return address;
}
