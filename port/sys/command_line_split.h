// The Windows rules for splitting a command line into arguments.
#pragma once

#include <string>
#include <vector>

namespace port {

// The first argument (the program) ends at the first blank or, when quoted, at the
// closing quote, and knows no escapes. In the others, 2n backslashes before a quote
// give n backslashes and the quote opens or closes quoting, 2n+1 give n and a
// literal quote; two quotes inside quoting give a literal quote and end quoting;
// other backslashes are literal. A quoted program name ends at its closing quote,
// even when more text follows at once. Blanks outside quoting separate arguments.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

}  // namespace port
