/*
 * Turns request text that WebKitGTK's API cannot take directly into something it can send.
 * AddHeaderLines splits CR LF separated "Name: value" lines into libsoup headers. PostFormPage
 * rewrites a url-encoded POST body as an HTML page whose hidden form submits itself as soon as it
 * loads.
 */
#include "forms/browser/webkit_request.h"

#include "base/html_text.h"
#include "base/url_text.h"

namespace {

// Only spaces and tabs at the two ends go, so " a b\t" becomes "a b"; a string of nothing but
// blanks gives an empty string.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void AddHeaderLines(SoupMessageHeaders* headers, const std::string& lines) {
    size_t start = 0;
    // The last line needs no CR LF: it runs to the end, then start passes the size and the loop
    // stops. Lines with no colon, or with the colon first, are skipped.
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
        HtmlEscape(url) + "\">";
    size_t start = 0;
    // The <= lets a body that does not end in '&' still give its last pair, while empty pairs from
    // "&&" or a trailing '&' are skipped. For "a=1&b" the fields are a="1" and b="", each
    // url-decoded, then HTML-escaped.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string name = UrlDecode(pair.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? std::string() : UrlDecode(pair.substr(equals + 1));
        page += "<input type=\"hidden\" name=\"" + HtmlEscape(name) + "\" value=\"" +
                HtmlEscape(value) + "\">";
    }
    return page + "</form></body></html>";
}
