// Addresses of the portal's pages that the forms open outside (1042 is the game's
// id on the portal).
#pragma once

#include <string>

std::wstring CustomerServiceUrl();
std::wstring OfficialSiteUrl();
std::wstring ForumUrl();

// The top-up page for a server and a user; either may be empty (not chosen or not
// logged in yet). The values are inserted as they are, made safe for an address.
std::wstring PayUrl(const std::wstring& serverId, const std::wstring& userName);

// The login page before its query.
std::wstring LoginPageUrl();
