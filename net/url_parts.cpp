/*
 * Splits an address into this object's fixed buffers through InternetCrackUrlW. It also resolves a
 * redirection target against the requested address by plain string work: SchemeOf scans characters
 * up to the first colon, and ResolveAddress uses that scheme to decide how much of the base to
 * keep.
 */
#include "net/url_parts.h"

bool UrlParts::Crack(const std::wstring& url) {
    // The structure is reset on every call, and each length is set to its buffer's size in
    // characters, matching the declared arrays.
    parts = URL_COMPONENTSW{};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = 1024;
    parts.lpszUserName = user;
    parts.dwUserNameLength = 256;
    parts.lpszPassword = password;
    parts.dwPasswordLength = 256;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 1024;
    return InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) != FALSE;
}

std::wstring SchemeOf(const std::wstring& url) {
    // A scheme is a letter, then letters, digits, "+", "-" or ".", up to a colon.
    std::wstring scheme;
    for (const wchar_t c : url) {
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        const bool other = (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
        if (c == L':') return scheme;
        // A digit, "+", "-" or "." before any letter, or any other character, means no scheme;
        // "/a:b" gives empty because '/' comes first.
        if (!letter && (scheme.empty() || !other)) return std::wstring();
        scheme += letter ? static_cast<wchar_t>(c | 0x20) : c;
    }
    return std::wstring();
}

std::wstring ResolveAddress(const std::wstring& base, const std::wstring& reference) {
    if (!SchemeOf(reference).empty()) return reference;
    const std::wstring scheme = SchemeOf(base);
    if (reference.compare(0, 2, L"//") == 0) return scheme + L":" + reference;
    // Where the host ends and the path, query or fragment begins.
    const size_t hostStart = base.compare(scheme.size(), 3, L"://") == 0 ? scheme.size() + 3 : 0;
    size_t pathStart = base.find_first_of(L"/?#", hostStart);
    if (pathStart == std::wstring::npos) pathStart = base.size();
    const std::wstring origin = base.substr(0, pathStart);
    if (!reference.empty() && reference[0] == L'/') return origin + reference;
    size_t pathEnd = base.find_first_of(L"?#", pathStart);
    if (pathEnd == std::wstring::npos) pathEnd = base.size();
    const std::wstring path = base.substr(pathStart, pathEnd - pathStart);
    if (reference.empty() || reference[0] == L'#') return origin + path + reference;
    if (reference[0] == L'?') return origin + (path.empty() ? L"/" : path) + reference;
    const size_t slash = path.rfind(L'/');
    return origin + (slash == std::wstring::npos ? L"/" : path.substr(0, slash + 1)) + reference;
}
