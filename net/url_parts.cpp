#include "net/url_parts.h"

bool UrlParts::Crack(const std::wstring& url) {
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
