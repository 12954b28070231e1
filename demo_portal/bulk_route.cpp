// Large bodies made on the fly, for throughput measurements.
#include "demo_portal/routes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace portal {
namespace {

// "100M", "64K", "12345"; -1 when the text is not a size.
long long ParseSize(const std::string& text) {
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || number < 0) return -1;
    const std::string unit = end;
    if (unit.empty()) return number;
    if (unit == "K") return number << 10;
    if (unit == "M") return number << 20;
    return -1;
}

}  // namespace

void AddBulkRoute(httplib::Server& server, RequestLog& log) {
    server.Get("/big/([0-9]+[KM]?)",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const long long size = ParseSize(request.matches[1]);
                   if (size < 0) {
                       response.status = 404;
                       return;
                   }
                   // An empty provided body would go out without its Content-Length.
                   if (size == 0) {
                       response.set_content("", "application/octet-stream");
                       return;
                   }
                   response.set_content_provider(
                       static_cast<size_t>(size), "application/octet-stream",
                       [](size_t offset, size_t length, httplib::DataSink& sink) {
                           // One period of the pattern longer than a chunk, reused.
                           static const std::vector<char> block = [] {
                               std::vector<char> bytes(251 * 1024);
                               for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = PatternByte(i);
                               return bytes;
                           }();
                           const size_t start = offset % 251;
                           const size_t count = std::min(length, block.size() - start);
                           return sink.write(block.data() + start, count);
                       });
               }));
}

}  // namespace portal
