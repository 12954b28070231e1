#include "forms/browser/webkit_request.h"

#include <cctype>

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

std::string FormDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Attribute(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

void AddHeaderLines(SoupMessageHeaders* headers, const std::string& lines) {
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find("\r\n", start);
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(start, end - start);
        start = end + 2;
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        soup_message_headers_append(headers, Trim(line.substr(0, colon)).c_str(),
                                    Trim(line.substr(colon + 1)).c_str());
    }
}

std::string PostFormPage(const std::string& url, const std::string& body) {
    std::string page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
        "<body onload=\"document.forms[0].submit()\"><form method=\"post\" "
        "enctype=\"application/x-www-form-urlencoded\" action=\"" +
        Attribute(url) + "\">";
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string name = FormDecode(pair.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? std::string() : FormDecode(pair.substr(equals + 1));
        page += "<input type=\"hidden\" name=\"" + Attribute(name) + "\" value=\"" +
                Attribute(value) + "\">";
    }
    return page + "</form></body></html>";
}
