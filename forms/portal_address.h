// How the forms read the portal's addresses. Every test is a case-sensitive text
// test on the whole address; a test that names a host only matches an address that
// really goes to that host, so a page cannot trigger it by carrying the text
// somewhere in its query.
#pragma once

#include <string>

// True when `url` starts with "http://" or "https://" followed by `host` and then
// `path` ("/qq?", "/connect/qrconnect", ...).
bool IsAddressAt(const std::wstring& url, const std::wstring& host, const std::wstring& path);

// True for an address a browser view may be sent to from a page's parameter: an
// "http://" or "https://" address (scheme in any case) with a host after it.
bool IsWebAddress(const std::wstring& url);

// What the login page's navigation to `url` means, in the order the login form acts
// on it.
struct LoginNavigation {
    bool tellsUserName = false;
    std::wstring userName;  // everything after "wd_username=", the rest of the query included
    bool entersGame = false;
    std::wstring serverId;  // "wd_server" of an address entering the game; may be empty
    bool opensWeChat = false;
};
LoginNavigation ReadLoginNavigation(const std::wstring& url, const std::wstring& weChatHost);

// The QQ or Weibo login page of the login host, which the login page opens as a pop-up.
bool IsSocialLoginPopUp(const std::wstring& url, const std::wstring& loginHost);

// The address a social login hands back to the login page: the percent-decoded
// "forward" parameter of the game server's "/server/wan/?" page (decoded through the
// ANSI code page, as the portal encodes it). Empty when `url` is not that page, or
// when what it forwards to is not a web address.
std::wstring SocialLoginForward(const std::wstring& url, const std::wstring& gameServerHost);

// The page asks to leave the game or the social login.
bool AsksReturnToLogin(const std::wstring& url);
