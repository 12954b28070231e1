// Text made harmless inside an HTML page: in element content, in quoted
// attributes and inside script string literals. Header-only, because the demo
// portal builds its pages with it too and links nothing of the client.
#pragma once

#include <string>

inline std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\\':
                out += "&#92;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
