/*
 * Splits texts at a separator and reads a leading decimal integer, both by scanning index by index
 * without streams.
 */
#include "base/text_parse.h"

#include <climits>

void SplitString(const std::wstring& separator, const std::wstring& text,
                 std::vector<std::wstring>& pieces) {
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return;
    }
    size_t start = 0;
    // Each separator ends the piece before it; a leading one gives an empty first piece, and an
    // empty text gives none.
    for (size_t at = text.find(separator); at != std::wstring::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
}

int StrToInt(const std::wstring& text) {
    // Read by hand: a string stream would link the whole stream and locale library
    // into a client that has no other use for it.
    size_t at = 0;
    while (at < text.size() && (text[at] == L' ' || (text[at] >= L'\t' && text[at] <= L'\r'))) ++at;
    bool negative = false;
    // A sign must be followed by a digit, so "-" or "+x" gives 0.
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
    const auto isDigit = [&](size_t i) {
        return i < text.size() && text[i] >= L'0' && text[i] <= L'9';
    };
    if (!isDigit(at)) return 0;
    long long value = 0;
    for (; isDigit(at); ++at) {
        value = value * 10 + (text[at] - L'0');
        // One past INT_MAX is allowed so that -2147483648 can be read; the positive value
        // 2147483648 is rejected after the sign is applied.
        if (value > static_cast<long long>(INT_MAX) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return 0;
    return static_cast<int>(value);
}
