// The head of an HTTP response, its status line and header fields, parsed on its
// own from the text a server sent. The parse is strict where a lenient one would
// let two readers disagree on where the body ends: a Content-Length that is not a
// plain decimal number, or two that differ, refuse the whole head.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace port::inet {

struct HttpField {
    std::string name;   // as sent
    std::string value;  // blanks around it removed; folded lines joined by one blank
};

struct HttpHead {
    int status = 0;                 // 100 to 999
    std::vector<HttpField> fields;  // in the order sent
    long long contentLength = -1;   // -1 when none was announced

    // The value of the field called `name` (any case) that comes `occurrence`
    // places after the first such field; null when there is none.
    const std::string* Find(std::string_view name, size_t occurrence = 0) const;
};

// "HTTP/1.1 200 OK", "HTTP/1.0 404" or "HTTP/2 204": true with the status code;
// false for anything else.
bool ParseStatusLine(std::string_view line, int* status);

// A Content-Length value: decimal digits, blanks around them allowed, or a
// comma-separated list of equal such values; at most 2^63 - 1. Anything else
// (empty, a sign, other characters, differing values, overflow) is false.
bool ParseContentLength(std::string_view value, long long* length);

// A whole head: a status line, then "Name: value" lines, each ended by CRLF or
// LF, optionally closed by one empty line with nothing after it. False when the
// status line is not one, a field line has no name, a name holds characters a
// name may not (blanks before the colon among them), a line holds a NUL or a bare
// CR, or the Content-Length fields fail ParseContentLength together (so a second
// Content-Length with another value fails the head). `head` is complete only on
// success.
bool ParseHttpHead(std::string_view text, HttpHead* head);

}  // namespace port::inet
