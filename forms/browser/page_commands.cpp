/*
 * Tests an address for the client's page commands: a path ending in .exe, the portal's login words
 * anywhere in the address, or a local host reached from a page on another host.
 */
#include "forms/browser/page_commands.h"

#include "base/address_rules.h"
#include "base/hex_text.h"

#include <cwctype>

namespace {

// The path of the address (after the scheme and host, before "?" and "#"), with
// its percent-escapes decoded as the server reads them.
std::wstring DecodedPath(const std::wstring& url) {
    size_t start = url.find(L"://");
    start = start == std::wstring::npos ? 0 : url.find_first_of(L"/\\?#", start + 3);
    if (start == std::wstring::npos || url[start] == L'?' || url[start] == L'#')
        return std::wstring();
    const size_t end = url.find_first_of(L"?#", start);
    const std::wstring path = url.substr(start, end == std::wstring::npos ? end : end - start);
    std::wstring decoded;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char byte = 0;
        // Each %XX that HexToBytes reads as one byte becomes that byte as one wide character, e.g.
        // /setup%2Eexe decodes to /setup.exe; any other % stays as written.
        if (path[i] == L'%' && HexToBytes(path.substr(i + 1, 2), &byte, 1)) {
            decoded += static_cast<wchar_t>(byte);
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return decoded;
}

}  // namespace

bool IsProgramAddress(const std::wstring& url) {
    const std::wstring path = DecodedPath(url);
    const std::wstring extension = L".exe";
    if (path.size() < extension.size()) return false;
    for (size_t i = 0; i < extension.size(); ++i) {
        const auto c =
            static_cast<wchar_t>(std::towlower(path[path.size() - extension.size() + i]));
        if (c != extension[i]) return false;
    }
    return true;
}

bool CarriesPortalWords(const std::wstring& url) {
    return url.find(L"wd_entergame=1") != std::wstring::npos ||
           url.find(L"wd_username=") != std::wstring::npos;
}

bool LeadsIntoThisMachine(const std::wstring& url, const std::wstring& pageUrl) {
    const std::wstring host = AddressHost(url);
    return IsLocalHost(host) && host != AddressHost(pageUrl);
}
