// Percent-encoding and query parameters of addresses. Encoding works on ANSI
// code-page bytes, which is how the portal reads the client's parameters.
#pragma once

#include <string>

// Keeps 0-9, A-Z, a-z and ~ ! * ( ) '; every other byte becomes "%" and two
// lower-case hexadecimal digits ("a-b_c.d" gives "a%2db%5fc%2ed").
std::string UrlEncode(const std::string& text);

// "+" becomes a blank and "%" with two hexadecimal digits the byte they denote; a
// "%" without two digits after it stays as it is. The result ends at the first
// zero byte produced.
std::string UrlDecode(const std::string& text);

// The raw value after the first "name=" in the URL, up to the next "&"; empty when
// the URL has no such text. The match is a plain substring ("xname=" counts too).
std::wstring GetUrlParam(const std::wstring& name, const std::wstring& url);

// Makes a settings or portal value safe to insert into an address or a header line
// while keeping it readable: CR and LF are dropped; blank, "#", '"' and every
// non-ASCII character (as its ANSI code-page bytes) become "%XX".
std::wstring EscapeAddressText(const std::wstring& text);
