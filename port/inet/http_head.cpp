/*
 * Parses a response head one line at a time, taking the first line as the status line and the rest
 * as fields, with folded continuation lines joined onto the field above. After that, every
 * Content-Length field goes through ParseContentLength and all of them must agree. The result is
 * built in a local HttpHead that reaches the caller only on success. HttpHead::Find looks fields
 * up by name. Names are compared and case-folded in ASCII only, whatever the locale.
 */
#include "inet/http_head.h"

#include <limits>

namespace port::inet {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII case-insensitive: "content-length" equals "Content-Length".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The characters a field name may hold.
bool IsNameChar(char c) {
    if (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    for (const char allowed : std::string_view("!#$%&'*+-.^_`|~")) {
        if (c == allowed) return true;
    }
    return false;
}

bool ParseDecimal(std::string_view digits, long long* number) {
    if (digits.empty()) return false;
    long long value = 0;
    for (const char c : digits) {
        if (!IsDigit(c)) return false;
        const int digit = c - '0';
        // The overflow is checked before multiplying. With value 922337203685477580 and digit 8,
        // (max-8)/10 is 922337203685477579, so that number is refused.
        if (value > (std::numeric_limits<long long>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    *number = value;
    return true;
}

}  // namespace

const std::string* HttpHead::Find(std::string_view name, size_t occurrence) const {
    for (const HttpField& field : fields) {
        // The count goes down only on matching fields, so occurrence 1 returns the second field
        // with that name.
        if (SameName(field.name, name) && occurrence-- == 0) return &field.value;
    }
    return nullptr;
}

bool ParseStatusLine(std::string_view line, int* status) {
    constexpr std::string_view kProtocol = "HTTP/";
    // The protocol name is case-sensitive, so "http/1.1 200" fails.
    if (line.substr(0, kProtocol.size()) != kProtocol) return false;
    size_t at = kProtocol.size();
    // "1.1", "1.0" or a bare major version.
    if (at >= line.size() || !IsDigit(line[at])) return false;
    ++at;
    if (at < line.size() && line[at] == '.') {
        if (at + 1 >= line.size() || !IsDigit(line[at + 1])) return false;
        at += 2;
    }
    // There must be room for a blank and three digits. A leading '0' is refused, which keeps the
    // status between 100 and 999.
    if (at + 4 > line.size() || line[at] != ' ') return false;
    const std::string_view code = line.substr(at + 1, 3);
    if (!IsDigit(code[0]) || !IsDigit(code[1]) || !IsDigit(code[2]) || code[0] == '0') return false;
    at += 4;
    // The reason phrase may be absent or empty; anything else starts with a blank.
    if (at < line.size() && line[at] != ' ') return false;
    for (const char c : line) {
        if (c == '\0' || c == '\r' || c == '\n') return false;
    }
    *status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    return true;
}

bool ParseContentLength(std::string_view value, long long* length) {
    // -1 marks that no value has been seen yet. "5, 5" gives 5, and "5, 6" fails. "5," fails
    // because its empty last piece is not a number.
    long long first = -1;
    for (;;) {
        const size_t comma = value.find(',');
        long long number = 0;
        if (!ParseDecimal(TrimBlanks(value.substr(0, comma)), &number)) return false;
        if (first >= 0 && number != first) return false;
        first = number;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    *length = first;
    return true;
}

bool ParseHttpHead(std::string_view text, HttpHead* head) {
    HttpHead parsed;
    bool statusSeen = false;
    bool ended = false;
    while (!text.empty()) {
        // A line that the text ends without LF is a line all the same.
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final LF the remaining text is the last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Any line after the empty one fails the head, another empty line included.
        if (ended) return false;  // nothing may follow the empty line
        // A CR left after removing the one before the LF is a bare CR and refuses the line.
        if (line.find('\0') != std::string_view::npos ||
            line.find('\r') != std::string_view::npos) {
            return false;
        }
        if (!statusSeen) {
            if (!ParseStatusLine(line, &parsed.status)) return false;
            statusSeen = true;
            continue;
        }
        if (line.empty()) {
            ended = true;
            continue;
        }
        if (line[0] == ' ' || line[0] == '\t') {
            // An old-style continuation of the field above: one blank joins them.
            if (parsed.fields.empty()) return false;
            std::string& value = parsed.fields.back().value;
            const std::string_view more = TrimBlanks(line);
            // "X: a" followed by "  b" gives the value "a b". A blank-only continuation adds
            // nothing.
            if (!more.empty()) value += (value.empty() ? "" : " ") + std::string(more);
            continue;
        }
        const size_t colon = line.find(':');
        // A line with no colon, or with nothing before it, has no name. A blank before the colon
        // fails IsNameChar.
        if (colon == 0 || colon == std::string_view::npos) return false;
        const std::string_view name = line.substr(0, colon);
        for (const char c : name) {
            if (!IsNameChar(c)) return false;
        }
        parsed.fields.push_back(
            {std::string(name), std::string(TrimBlanks(line.substr(colon + 1)))});
    }
    if (!statusSeen) return false;
    // Repeated Content-Length fields must all carry one value, or the head fails.
    for (const HttpField& field : parsed.fields) {
        if (!SameName(field.name, "Content-Length")) continue;
        long long length = 0;
        if (!ParseContentLength(field.value, &length)) return false;
        if (parsed.contentLength >= 0 && parsed.contentLength != length) return false;
        parsed.contentLength = length;
    }
    *head = std::move(parsed);
    return true;
}

}  // namespace port::inet
