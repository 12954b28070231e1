// What goes into WebKitGTK's requests that its API cannot say directly: extra
// header lines, and POST bodies (it loads requests by GET only).
#pragma once

#include <libsoup/soup.h>

#include <string>

// Adds "Name: value" lines, each ending in CR LF, to a request's headers.
void AddHeaderLines(SoupMessageHeaders* headers, const std::string& lines);
// A page that at once submits, by POST to `url` (UTF-8), a form whose fields
// are those of the url-encoded `body`: the engine sends them encoded again,
// as the same name=value pairs.
std::string PostFormPage(const std::string& url, const std::string& body);
