/*
 * Trims the outer blanks, requires the "bytes " unit, splits at the first dash and first slash,
 * and reads each of the three fields as bare digits, then checks their order.
 */
#include "net/content_range.h"

#include "net/content_length.h"

namespace {

// A run of digits only, as a number that fits; the length parser alone would
// also take blanks around it.
bool ParseDigits(std::wstring_view text, long long* value) {
    if (text.empty()) return false;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
    }
    // The digit scan has already refused blanks, so ParseContentLength here only adds its overflow
    // bound.
    return ParseContentLength(text, value);
}

}  // namespace

bool ParseContentRange(std::wstring_view text, ContentRange* range) {
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
    constexpr std::wstring_view kUnit = L"bytes ";
    if (text.substr(0, kUnit.size()) != kUnit) return false;
    text.remove_prefix(kUnit.size());
    const size_t dash = text.find(L'-');
    const size_t slash = text.find(L'/');
    if (dash == std::wstring_view::npos || slash == std::wstring_view::npos || slash < dash)
        return false;
    ContentRange parsed;
    if (!ParseDigits(text.substr(0, dash), &parsed.first) ||
        !ParseDigits(text.substr(dash + 1, slash - dash - 1), &parsed.last) ||
        !ParseDigits(text.substr(slash + 1), &parsed.total)) {
        return false;
    }
    // For "bytes 100-199/200": first 100 ≤ last 199 < total 200 passes; a last of 200 would be
    // refused.
    if (parsed.first > parsed.last || parsed.last >= parsed.total) return false;
    *range = parsed;
    return true;
}
