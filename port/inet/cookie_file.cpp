#include "inet/cookie_file.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace port::inet {
namespace {

constexpr std::string_view kHttpOnlyMark = "#HttpOnly_";

// One line of the file; false for a comment, an empty line or a line that does
// not read as a cookie.
bool ParseLine(std::string line, WebCookie* cookie) {
    if (line.compare(0, kHttpOnlyMark.size(), kHttpOnlyMark) == 0) {
        cookie->httpOnly = true;
        line.erase(0, kHttpOnlyMark.size());
    } else if (line.empty() || line[0] == '#') {
        return false;
    }
    // Fields are separated by single tabs; an empty name is a nameless cookie.
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() == 6) fields.emplace_back();
    if (fields.size() < 7 || fields.size() > 8 || fields[0].empty()) return false;
    cookie->domain = LowerAscii(fields[0]);
    if (fields[1] == "TRUE" && cookie->domain[0] != '.') cookie->domain.insert(0, ".");
    cookie->path = fields[2].empty() ? "/" : fields[2];
    cookie->secure = fields[3] == "TRUE";
    cookie->expires = std::atoll(fields[4].c_str());
    cookie->name = fields[5];
    cookie->value = fields[6];
    // An empty policy is the default one.
    if (fields.size() == 8 && !fields[7].empty()) cookie->sameSite = fields[7];
    return true;
}

}  // namespace

std::vector<WebCookie> ParseCookieFile(std::string_view text) {
    std::vector<WebCookie> cookies;
    std::stringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        WebCookie cookie;
        if (ParseLine(line, &cookie)) cookies.push_back(cookie);
    }
    return cookies;
}

bool FitsCookieField(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace port::inet
