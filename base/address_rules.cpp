/*
 * Reads addresses the way a browser does before judging them. Cleaned strips what a browser
 * ignores, SchemeLength finds the scheme, and AddressHost cuts the authority down to its host.
 * IsLocalHost reads that host as a name, as an IPv4 address in any spelling (through ReadIpv4Part
 * and ReadIpv4), or as a bracketed IPv6 address (through ReadIpv6). It then tests the result
 * against the loopback and unspecified ranges.
 */
#include "base/address_rules.h"

#include "base/ascii_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Returns -1 for anything that is not a hexadecimal digit, so callers can reject a digit with one
// test.
int HexValue(wchar_t c) {
    if (IsAsciiDigit(c)) return c - L'0';
    c = LowerAscii(c);
    return c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
}

// What a browser parses: no blanks or controls around, no tab or line break inside.
std::wstring Cleaned(const std::wstring& url) {
    size_t begin = 0;
    size_t end = url.size();
    while (begin < end && static_cast<unsigned long>(url[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned long>(url[end - 1]) <= 0x20) --end;
    // Trimming above drops every code unit up to 0x20 at both ends; inside, only tab, CR and LF
    // are removed, so a space in the middle stays.
    std::wstring text;
    for (size_t i = begin; i < end; ++i) {
        if (url[i] != L'\t' && url[i] != L'\r' && url[i] != L'\n') text += url[i];
    }
    return text;
}

// Length of the scheme of a cleaned address: a letter, then letters, digits,
// "+", "-" or ".", then ":"; 0 when there is none.
size_t SchemeLength(const std::wstring& text) {
    if (text.empty() || !IsAsciiAlpha(text[0])) return 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L':') return i;
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != L'+' && c != L'-' && c != L'.') return 0;
    }
    // Reaching the end without a colon means no scheme: "abc" gives 0, and "ab:c" gives 2.
    return 0;
}

// "%XX" of ASCII bytes decoded; anything else stays.
std::wstring PercentDecoded(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            // high < 8 limits decoding to 0x00–0x7F, so "%41" becomes "A" while "%E4" stays as
            // text. The i + 2 test requires both digits to be present.
            if (high >= 0 && low >= 0 && high < 8) {
                out += static_cast<wchar_t>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// One part of an IPv4 address as a browser reads it: decimal, "0x" hexadecimal
// or "0" octal. False when it is no number or beyond 32 bits.
bool ReadIpv4Part(const std::wstring& part, uint64_t& value) {
    size_t at = 0;
    unsigned base = 10;
    // "0x1F" is read from index 2 as hexadecimal and "017" from index 1 as octal. A lone "0" stays
    // decimal, and "0x" alone reads as 0.
    if (part.size() >= 2 && part[0] == L'0' && LowerAscii(part[1]) == L'x') {
        base = 16;
        at = 2;
    } else if (part.size() >= 2 && part[0] == L'0') {
        base = 8;
        at = 1;
    }
    value = 0;
    for (; at < part.size(); ++at) {
        const int digit = HexValue(part[at]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) return false;
        value = value * base + static_cast<unsigned>(digit);
        // Checked after each digit, so the value never exceeds 32 bits before the next multiply
        // and cannot wrap.
        if (value > 0xFFFFFFFFull) return false;
    }
    return true;
}

// The host as an IPv4 address; false when it is a name (or no valid address).
bool ReadIpv4(std::wstring host, uint32_t& address) {
    if (!host.empty() && host.back() == L'.') host.pop_back();
    std::vector<uint64_t> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = host.find(L'.', start);
        const std::wstring part = host.substr(start, dot == std::wstring::npos ? dot : dot - start);
        uint64_t value = 0;
        // An empty part ("1..2") fails. So does a name, because its letters are no digits in base
        // 10.
        if (part.empty() || !ReadIpv4Part(part, value)) return false;
        parts.push_back(value);
        if (dot == std::wstring::npos) break;
        start = dot + 1;
    }
    if (parts.size() > 4) return false;
    uint64_t result = 0;
    // Every part but the last must fit in one byte; the last fills the remaining bits.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] > 255) return false;
        result = result << 8 | parts[i];
    }
    // The bits for the last part are 32, 24, 16 or 8 for one to four parts. For "127.1": 127 is
    // shifted by 24, then 1 is added, giving 0x7F000001.
    const unsigned lastBits = 8 * static_cast<unsigned>(5 - parts.size());
    if (lastBits < 32 && parts.back() >> lastBits != 0) return false;
    result = result << lastBits | parts.back();
    address = static_cast<uint32_t>(result);
    return true;
}

// The eight groups of an IPv6 address in brackets; false when it is none.
bool ReadIpv6(const std::wstring& bracketed, uint16_t (&groups)[8]) {
    if (bracketed.size() < 2 || bracketed.front() != L'[' || bracketed.back() != L']') return false;
    std::wstring text = bracketed.substr(1, bracketed.size() - 2);
    text = text.substr(0, text.find(L'%'));  // a zone does not change the address
    std::vector<uint16_t> head;
    std::vector<uint16_t> tail;
    bool compressed = false;
    size_t at = 0;
    // A leading "::" means every following group belongs after the gap.
    if (text.compare(0, 2, L"::") == 0) {
        compressed = true;
        at = 2;
    }
    while (at < text.size()) {
        std::vector<uint16_t>& out = compressed ? tail : head;
        const size_t end = text.find(L':', at);
        const std::wstring piece = text.substr(at, end == std::wstring::npos ? end : end - at);
        if (piece.find(L'.') != std::wstring::npos && end == std::wstring::npos) {
            uint32_t v4 = 0;
            if (std::count(piece.begin(), piece.end(), L'.') != 3 || !ReadIpv4(piece, v4)) {
                return false;
            }
            out.push_back(static_cast<uint16_t>(v4 >> 16));
            out.push_back(static_cast<uint16_t>(v4 & 0xFFFF));
            at = text.size();
            break;
        }
        if (piece.empty() || piece.size() > 4) return false;
        unsigned value = 0;
        for (const wchar_t c : piece) {
            const int digit = HexValue(c);
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        out.push_back(static_cast<uint16_t>(value));
        if (end == std::wstring::npos) {
            at = text.size();
        } else if (text.compare(end, 2, L"::") == 0) {
            if (compressed) return false;
            compressed = true;
            at = end + 2;
        } else {
            at = end + 1;
            // A single trailing colon, as in "1:", is rejected.
            if (at == text.size()) return false;
        }
    }
    const size_t count = head.size() + tail.size();
    // With "::" at most seven groups may be written, since the gap stands for at least one zero
    // group. Without it, exactly eight are needed.
    if (compressed ? count > 7 : count != 8) return false;
    size_t i = 0;
    for (const uint16_t g : head) groups[i++] = g;
    // Zero-fills the gap: "[1::2]" gives 1,0,0,0,0,0,0,2.
    for (; i < 8 - tail.size(); ++i) groups[i] = 0;
    for (const uint16_t g : tail) groups[i++] = g;
    return true;
}

}  // namespace

std::wstring AddressScheme(const std::wstring& url) {
    const std::wstring text = Cleaned(url);
    // With no scheme the length is 0, so this is empty.
    return LowerAscii(text.substr(0, SchemeLength(text)));
}

std::wstring AddressHost(const std::wstring& url) {
    const std::wstring text = Cleaned(url);
    const size_t schemeLength = SchemeLength(text);
    if (schemeLength == 0) return std::wstring();
    const std::wstring scheme = LowerAscii(text.substr(0, schemeLength));
    size_t at = schemeLength + 1;
    // Web addresses find their host behind any slashes; other schemes need "//".
    const bool special = scheme == L"http" || scheme == L"https" || scheme == L"ftp" ||
                         scheme == L"ws" || scheme == L"wss" || scheme == L"file";
    if (special) {
        while (at < text.size() && (text[at] == L'/' || text[at] == L'\\')) ++at;
    } else if (text.compare(at, 2, L"//") == 0) {
        at += 2;
    } else {
        return std::wstring();
    }
    // The authority ends at the first path, query or fragment character; for web schemes a
    // backslash also ends it.
    const size_t end = text.find_first_of(special ? L"/\\?#" : L"/?#", at);
    std::wstring authority = text.substr(at, end == std::wstring::npos ? end : end - at);
    const size_t user = authority.rfind(L'@');
    if (user != std::wstring::npos) authority = authority.substr(user + 1);
    const size_t bracket = authority.rfind(L']');
    const size_t colon = authority.rfind(L':');
    // Only a colon after the closing bracket starts a port. "[::1]:80" gives "[::1]", while the
    // colons inside the brackets stay.
    if (colon != std::wstring::npos && (bracket == std::wstring::npos || colon > bracket)) {
        authority = authority.substr(0, colon);
    }
    return LowerAscii(PercentDecoded(authority));
}

bool IsLocalHost(const std::wstring& host) {
    std::wstring name = LowerAscii(host);
    if (!name.empty() && name.back() == L'.') name.pop_back();
    static const std::wstring kLocal = L"localhost";
    if (name == kLocal) return true;
    // The size test keeps the compare's start in range; it matches names like "a.localhost".
    if (name.size() > kLocal.size() &&
        name.compare(name.size() - kLocal.size() - 1, kLocal.size() + 1, L"." + kLocal) == 0) {
        return true;
    }
    uint32_t v4 = 0;
    if (ReadIpv4(name, v4)) return v4 >> 24 == 127 || v4 == 0;
    uint16_t groups[8];
    if (!ReadIpv6(name, groups)) return false;
    bool zeroHead = true;
    for (int i = 0; i < 5; ++i) zeroHead = zeroHead && groups[i] == 0;
    if (!zeroHead) return false;
    // The loopback and unspecified addresses, and IPv4 ones mapped into IPv6.
    if (groups[5] == 0 && groups[6] == 0) return groups[7] <= 1;
    if (groups[5] == 0xFFFF) return groups[6] >> 8 == 127 || (groups[6] == 0 && groups[7] == 0);
    return false;
}

bool IsScriptOrBlankAddress(const std::wstring& url) {
    const std::wstring text = Cleaned(url);
    const size_t schemeLength = SchemeLength(text);
    const std::wstring scheme = LowerAscii(text.substr(0, schemeLength));
    if (scheme == L"javascript" || scheme == L"vbscript") return true;
    if (scheme != L"about") return false;
    // The scheme is "about" here, so a colon follows it and this substring is in range.
    // "about:blank#x" gives true and "about:blankx" false.
    const std::wstring rest = text.substr(schemeLength + 1);
    return LowerAscii(rest.substr(0, rest.find_first_of(L"?#"))) == L"blank";
}
