// Answers that try to make a client hold more than a version file may be:
//   /fault/endless-newlines        newlines, chunked, for as long as the client reads
//   /fault/huge-length?length=N    announces N bytes (past 4 GiB, say), sends a
//                                  short version file, then closes
#include "demo_portal/routes.h"

#include <cstdlib>
#include <string>

namespace portal {

void AddUpdateFaultRoutes(httplib::Server& server, RequestLog& log) {
    server.Get("/fault/endless-newlines",
               Logged(log, [](const httplib::Request&, httplib::Response& response) {
                   response.set_chunked_content_provider(
                       "text/plain", [](size_t, httplib::DataSink& sink) {
                           static const std::string kNewlines(64 * 1024, '\n');
                           return sink.write(kNewlines.data(), kNewlines.size());
                       });
               }));
    server.Get("/fault/huge-length",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const size_t length =
                       std::strtoull(request.get_param_value("length").c_str(), nullptr, 10);
                   static const std::string kShort =
                       "[version]\r\ncurrentversion=3.0.0.9\r\nupgraderange=\r\n";
                   response.set_content_provider(
                       length, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                           if (offset >= kShort.size()) return false;
                           return sink.write(kShort.data() + offset, kShort.size() - offset);
                       });
               }));
}

}  // namespace portal
