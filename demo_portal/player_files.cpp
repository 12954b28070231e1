// Files the portal's pages offer to players, which a browser saves instead of
// showing: "/files/<name>" answers with a type from the name's extension (a
// ".zip" archive, a ".pdf" guide, anything else as bytes) and a body of the
// portal's pattern, 1000 bytes unless "?length=N" says otherwise.
// "?attachment=NAME" also asks the browser to save it under NAME.
#include "demo_portal/routes.h"

#include <cstdlib>
#include <string>

namespace portal {
namespace {

std::string TypeOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    if (extension == ".zip") return "application/zip";
    if (extension == ".pdf") return "application/pdf";
    return "application/octet-stream";
}

}  // namespace

void AddPlayerFiles(httplib::Server& server, RequestLog& log) {
    server.Get("/files/([A-Za-z0-9._-]+)",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const std::string name = request.matches[1];
                   const size_t length =
                       request.has_param("length")
                           ? std::strtoull(request.get_param_value("length").c_str(), nullptr, 10)
                           : 1000;
                   std::string body;
                   for (size_t i = 0; i < length; ++i) body += PatternByte(i);
                   if (request.has_param("attachment")) {
                       // Any name, even one with folders in it, but never a broken header.
                       std::string saved;
                       for (const char c : request.get_param_value("attachment"))
                           if (c != '"' && c != '\r' && c != '\n' && c != '\\') saved += c;
                       response.set_header("Content-Disposition",
                                           "attachment; filename=\"" + saved + "\"");
                   }
                   response.set_content(body, TypeOf(name));
               }));
}

}  // namespace portal
