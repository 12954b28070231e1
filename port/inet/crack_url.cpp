// Splitting an address into its parts, as InternetCrackUrlW does without flags:
// every part the caller asks for is copied into its buffer (or pointed at, when
// the caller gave a length but no buffer); a part that does not fit its buffer
// makes the whole call fail. Without a request for the extra information the
// path keeps the query and the fragment.
#include <port/errors.h>
#include <port/inet.h>

#include <cwchar>
#include <cwctype>
#include <string_view>

namespace {

using Text = std::wstring_view;

// Each part is a view into the caller's text, so Deliver can hand it out as a pointer into that
// text. The port starts at the scheme's default.
struct Parts {
    Text scheme, user, password, host, path, extra;
    INTERNET_SCHEME nScheme = INTERNET_SCHEME_UNKNOWN;
    INTERNET_PORT port = 0;
};

// `b` must already be lowercase, because only `a` is folded: "HTTPS" matches L"https".
bool EqualsNoCase(Text a, const wchar_t* b) {
    const size_t n = std::wcslen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<wchar_t>(std::towlower(a[i])) != b[i]) return false;
    }
    return true;
}

bool Split(Text url, Parts* parts) {
    // The first "://" ends the scheme. Finding it at position 0 means the scheme is empty.
    const size_t colon = url.find(L"://");
    if (colon == Text::npos || colon == 0) {
        SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        return false;
    }
    parts->scheme = url.substr(0, colon);
    if (EqualsNoCase(parts->scheme, L"http")) {
        parts->nScheme = INTERNET_SCHEME_HTTP;
        parts->port = INTERNET_DEFAULT_HTTP_PORT;
    } else if (EqualsNoCase(parts->scheme, L"https")) {
        parts->nScheme = INTERNET_SCHEME_HTTPS;
        parts->port = INTERNET_DEFAULT_HTTPS_PORT;
    } else {
        SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        return false;
    }
    Text rest = url.substr(colon + 3);
    const size_t authorityEnd = rest.find_first_of(L"/?#");
    Text authority = rest.substr(0, authorityEnd);
    parts->path = authorityEnd == Text::npos ? Text() : rest.substr(authorityEnd);
    const size_t extraStart = parts->path.find_first_of(L"?#");
    if (extraStart != Text::npos) parts->extra = parts->path.substr(extraStart);

    // The last '@' ends the credentials, and the user name ends at their first ':'. So "a:b@c@h"
    // gives user "a", password "b@c" and host "h".
    const size_t at = authority.rfind(L'@');
    if (at != Text::npos) {
        Text credentials = authority.substr(0, at);
        const size_t sep = credentials.find(L':');
        parts->user = credentials.substr(0, sep);
        if (sep != Text::npos) parts->password = credentials.substr(sep + 1);
        authority = authority.substr(at + 1);
    }
    // A ':' inside the brackets of an IPv6 host is not a port separator. "[::1]:81" gives host
    // "[::1]" with its brackets and port 81, while "[::1]" keeps the default port.
    const size_t bracket = authority.rfind(L']');
    const size_t portSep = authority.rfind(L':');
    if (portSep != Text::npos && (bracket == Text::npos || portSep > bracket)) {
        Text digits = authority.substr(portSep + 1);
        unsigned long port = 0;
        for (wchar_t c : digits) {
            // Digits are accumulated and checked one at a time. "70000" fails at its fifth digit
            // because 7000*10 exceeds 65535. "h:" has no digits and keeps the default port.
            if (c < L'0' || c > L'9' || (port = port * 10 + (c - L'0')) > 65535) {
                SetLastError(ERROR_INTERNET_INVALID_URL);
                return false;
            }
        }
        if (!digits.empty()) parts->port = static_cast<INTERNET_PORT>(port);
        authority = authority.substr(0, portSep);
    }
    if (authority.empty()) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return false;
    }
    parts->host = authority;
    return true;
}

// Hands one part to the caller in the way the caller asked for it.
bool Deliver(Text part, const wchar_t* whole, LPWSTR* buffer, DWORD* length) {
    // A length of 0 means the caller does not want this part.
    if (*length == 0) return true;
    if (!*buffer) {
        *buffer = part.empty() ? nullptr : const_cast<LPWSTR>(whole + (part.data() - whole));
        *length = static_cast<DWORD>(part.size());
        return true;
    }
    // The buffer must also hold the terminator. On failure the length reports that need, and any
    // earlier parts are already written.
    if (part.size() + 1 > *length) {
        *length = static_cast<DWORD>(part.size() + 1);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    part.copy(*buffer, part.size());
    (*buffer)[part.size()] = L'\0';
    *length = static_cast<DWORD>(part.size());
    return true;
}

}  // namespace

BOOL InternetCrackUrlW(LPCWSTR url, DWORD urlLength, DWORD flags, LPURL_COMPONENTSW components) {
    if (!url || !components || components->dwStructSize != sizeof(URL_COMPONENTSW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A length of 0 means the address ends at its NUL.
    const Text whole(url, urlLength ? urlLength : std::wcslen(url));
    Parts parts;
    if (!Split(whole, &parts)) return FALSE;
    // Only when the caller asks for the extra information does the path lose it: "/a?b#c" becomes
    // "/a".
    const bool wantsExtra = components->dwExtraInfoLength != 0;
    const Text path =
        wantsExtra ? parts.path.substr(0, parts.path.size() - parts.extra.size()) : parts.path;
    URL_COMPONENTSW& c = *components;
    // The && chain stops at the first part that fails, leaving later parts untouched. nScheme and
    // nPort are set only after every part succeeds.
    const bool delivered = Deliver(parts.scheme, url, &c.lpszScheme, &c.dwSchemeLength) &&
                           Deliver(parts.host, url, &c.lpszHostName, &c.dwHostNameLength) &&
                           Deliver(parts.user, url, &c.lpszUserName, &c.dwUserNameLength) &&
                           Deliver(parts.password, url, &c.lpszPassword, &c.dwPasswordLength) &&
                           Deliver(path, url, &c.lpszUrlPath, &c.dwUrlPathLength) &&
                           Deliver(parts.extra, url, &c.lpszExtraInfo, &c.dwExtraInfoLength);
    if (!delivered) return FALSE;
    c.nScheme = parts.nScheme;
    c.nPort = parts.port;
    return TRUE;
}
