// The part of a body that a partial answer (206) carries, from its
// Content-Range "bytes FIRST-LAST/TOTAL", read strictly: decimal digits only,
// no blanks inside, FIRST <= LAST < TOTAL, each within 63 bits. An unknown
// total ("*"), another unit or anything else is no range at all.
#pragma once

#include <string_view>

struct ContentRange {
    long long first = 0;
    long long last = 0;
    long long total = 0;
};

bool ParseContentRange(std::wstring_view text, ContentRange* range);
