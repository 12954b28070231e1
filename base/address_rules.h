// How the client judges an address a page hands it: by its parts, read as a
// browser reads them, never by comparing the whole text. A browser drops blanks
// and control characters around an address and tabs and line breaks inside it,
// takes the scheme in any case, and finds the host behind any number of slashes
// or backslashes; so do these functions.
#pragma once

#include <string>

// The scheme in lower case ("JavaScript:x" gives "javascript"); empty when the
// address starts with none.
std::wstring AddressScheme(const std::wstring& url);

// The host of a web or file address in lower case, percent-escapes decoded, an
// IPv6 host with its brackets ("HTTP://u@[::1]:80/" gives "[::1]"); empty when
// the address has no host.
std::wstring AddressHost(const std::wstring& url);

// True for a host that names this machine: "localhost" and the names under it,
// 127.0.0.0/8 in every spelling a browser reads ("127.1", "0x7f.0.0.1",
// "2130706433"), 0.0.0.0, and the IPv6 loopback and unspecified addresses
// ("[::1]", "[::ffff:127.0.0.1]", "[::]").
bool IsLocalHost(const std::wstring& host);

// Script addresses ("javascript:", "vbscript:") and the blank page
// ("about:blank", also with a query or fragment), in any case.
bool IsScriptOrBlankAddress(const std::wstring& url);
