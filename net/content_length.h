// The announced length of a response body, read strictly: only decimal digits,
// blanks around them, a value that fits in 63 bits. A sign, junk, a list of
// lengths (two headers folded into one) or an overflow is no length at all,
// never a smaller number that a cast or a lenient parse would make of it.
#pragma once

#include <string_view>

bool ParseContentLength(std::wstring_view text, long long* length);
