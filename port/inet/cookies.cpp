// The cookie calls of the WinINet subset, over the user's cookie store.
#include "inet/cookie_store.h"
#include "sys/text_convert.h"

#include <port/errors.h>
#include <port/inet.h>

#include <string>

namespace {

// Host and path of `url`; false (with the last error set) when it does not crack.
bool HostAndPath(LPCWSTR url, std::string* host, std::string* path, bool* secure = nullptr) {
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    if (!url || !InternetCrackUrlW(url, 0, 0, &parts)) return false;
    *host = port::Utf8FromWide(std::wstring(parts.lpszHostName, parts.dwHostNameLength));
    *path = parts.dwUrlPathLength
                ? port::Utf8FromWide(std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength))
                : std::string("/");
    // Only an https address counts as secure, so a request from plain http is offered no Secure
    // cookie and cannot replace one.
    if (secure) *secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    return true;
}

}  // namespace

BOOL InternetSetCookieW(LPCWSTR url, LPCWSTR cookieName, LPCWSTR cookieData) {
    std::string host, path;
    bool secure = false;
    if (!HostAndPath(url, &host, &path, &secure)) return FALSE;
    // A null name or null data reaches the store as an empty string.
    const std::string name = cookieName ? port::Utf8FromWide(cookieName) : std::string();
    const std::string data = cookieData ? port::Utf8FromWide(cookieData) : std::string();
    // The store refusing the cookie becomes ERROR_ACCESS_DENIED.
    if (!port::inet::SetCookie(host, secure, name, data)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL InternetGetCookieW(LPCWSTR url, LPCWSTR cookieName, LPWSTR cookieData, LPDWORD size) {
    std::string host, path;
    bool secure = false;
    if (!size || !HostAndPath(url, &host, &path, &secure)) return FALSE;
    const std::wstring header = port::WideFromUtf8(port::inet::CookieHeader(host, path, secure));
    // No applicable cookie is reported as ERROR_NO_MORE_ITEMS.
    if (header.empty()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    // The size is counted in characters plus the terminator: "a=1; b=2" needs 9.
    const DWORD needed = static_cast<DWORD>(header.size() + 1);
    // A null buffer is a size query that succeeds with `*size` set to the need. A buffer that is
    // too small fails instead.
    if (!cookieData || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return cookieData ? FALSE : TRUE;
    }
    header.copy(cookieData, header.size());
    cookieData[header.size()] = L'\0';
    *size = static_cast<DWORD>(header.size());
    return TRUE;
}
