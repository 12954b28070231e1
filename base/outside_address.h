// What may be handed to an outside browser's command line.
#pragma once

#include <string>

// Only "http://" and "https://" addresses (scheme in any case) are opened outside;
// blanks, '"' and control characters (tabs, line breaks) are percent-encoded so
// that the browser receives the address as one argument. Empty when the address
// must not be opened.
std::wstring OutsideAddress(const std::wstring& url);
