// The addresses a page can give the client a command with: a program to fetch
// outside (".exe") and the portal's words for the login form ("wd_entergame=1",
// "wd_username="). They act only on the page itself, never on a frame inside it,
// and only when the player asked for them and they do not lead into this machine.
#pragma once

#include <string>

// True when the last part of the address's path ends in ".exe", in any case
// (percent-escapes decoded); a query or fragment that mentions ".exe" does not count.
bool IsProgramAddress(const std::wstring& url);

// True for an address the login form acts on: it enters the game or tells the user.
bool CarriesPortalWords(const std::wstring& url);

// True when `url` leads to this machine from a page that is not on this machine's
// same host (`pageUrl`, the page on show): a page must not reach local services.
bool LeadsIntoThisMachine(const std::wstring& url, const std::wstring& pageUrl);
