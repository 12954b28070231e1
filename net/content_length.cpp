/*
 * Trims spaces and tabs, then accumulates decimal digits, refusing any other character or a value
 * past the largest long long.
 */
#include "net/content_length.h"

#include <limits>

bool ParseContentLength(std::wstring_view text, long long* length) {
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
    if (text.empty()) return false;
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    long long value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        const int digit = c - L'0';
        // Checked before multiplying: at 922337203685477580, digit 7 passes and gives the maximum,
        // digit 8 fails.
        if (value > (kLargest - digit) / 10) return false;
        value = value * 10 + digit;
    }
    *length = value;
    return true;
}
