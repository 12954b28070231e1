/*
 * Appends one JSON line per request to a file opened for appending. Record gathers time, method,
 * target, path, raw and decoded query, headers, cookies and body, then writes the line under a
 * mutex and flushes it. Quote keeps well-formed UTF-8 sequences and escapes quotes, backslashes,
 * control bytes and stray high bytes. Object writes a multimap as a JSON object, repeating a key
 * once for each value. Logged wraps a handler so the request is recorded before the handler runs.
 */
#include "demo_portal/request_log.h"

#include <chrono>
#include <cstdio>

namespace portal {
namespace {

// Length from the lead byte's top bits (110 gives 2, 1110 gives 3, 11110 gives 4); 0 when the lead
// fits none, the sequence would run past the end, or a following byte lacks the 10 prefix. C3 A9
// gives 2.
size_t Utf8Length(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = (lead >> 5) == 0x6    ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// A JSON string. Bytes that are not UTF-8 (a GBK text decoded from a query, say)
// are written as the code points U+0080..U+00FF of the same value, so nothing is lost.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char escaped[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80) {
            const size_t length = Utf8Length(text, i);
            if (length) {
                out.append(text, i, length);
                i += length;
                continue;
            }
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        // Every branch but the multi-byte one consumes exactly one byte.
        ++i;
    }
    return out + "\"";
}

template <class Map>
std::string Object(const Map& pairs) {
    std::string out = "{";
    for (const auto& [key, value] : pairs) {
        // A comma goes before each pair but the first, known by `out` holding more than "{".
        if (out.size() > 1) out += ",";
        out += Quote(key) + ":" + Quote(value);
    }
    return out + "}";
}

// Splits on ';', drops leading spaces and empty pieces, and splits each piece at its first '=';
// "a=1; b; =x" gives a:1, "":b and "":x.
std::multimap<std::string, std::string> Cookies(const httplib::Request& request) {
    std::multimap<std::string, std::string> cookies;
    const std::string header = request.get_header_value("Cookie");
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find(';', start);
        if (end == std::string::npos) end = header.size();
        std::string pair = header.substr(start, end - start);
        start = end + 1;
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // A nameless cookie is recorded under the empty name.
        if (equals == std::string::npos) {
            cookies.emplace("", pair);
        } else {
            cookies.emplace(pair.substr(0, equals), pair.substr(equals + 1));
        }
    }
    return cookies;
}

}  // namespace

// Appending keeps earlier runs' lines; IsOpen tells whether the file opened.
RequestLog::RequestLog(const std::string& path) : m_out(path, std::ios::app) {}

void RequestLog::Record(const httplib::Request& request) {
    // Everything after the first '?', undecoded; empty without one.
    const size_t mark = request.target.find('?');
    const std::string rawQuery = mark == std::string::npos ? "" : request.target.substr(mark + 1);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::string line =
        "{\"time_ms\":" + std::to_string(now.count()) + ",\"method\":" + Quote(request.method) +
        ",\"target\":" + Quote(request.target) + ",\"path\":" + Quote(request.path) +
        ",\"raw_query\":" + Quote(rawQuery) + ",\"query\":" + Object(request.params) +
        ",\"headers\":" + Object(request.headers) + ",\"cookies\":" + Object(Cookies(request)) +
        ",\"body\":" + Quote(request.body) + "}\n";
    // The line is built outside the lock, so only the write is serialized and concurrent handlers'
    // lines never interleave; the flush makes it readable before the answer.
    std::lock_guard<std::mutex> hold(m_lock);
    m_out << line << std::flush;
}

httplib::Server::Handler Logged(RequestLog& log, httplib::Server::Handler handler) {
    // The log is captured by reference and must outlive every server using the handler.
    return [&log, handler = std::move(handler)](const httplib::Request& request,
                                                httplib::Response& response) {
        log.Record(request);
        handler(request, response);
    };
}

}  // namespace portal
