// The statistics hosts: they answer every report; the request log is the record.
// With `--drip-reports MS` they play a statistics server that is alive but barely:
// each answer is announced whole and sent one byte every MS milliseconds, so
// every byte comes well within any stall time-out and the answer takes minutes.
#include "demo_portal/routes.h"

#include <chrono>
#include <string>
#include <thread>

namespace portal {
namespace {

// The smallest transparent GIF, as a tracking pixel is.
const unsigned char kPixel[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04,
                                0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

// Answers with `body`, all at once or dripped.
void Answer(httplib::Response& response, std::string body, const char* type, int dripMs) {
    if (dripMs <= 0) {
        response.set_content(body, type);
        return;
    }
    const auto interval = std::chrono::milliseconds(dripMs);
    const size_t length = body.size();
    response.set_content_provider(
        length, type,
        [body = std::move(body), interval](size_t offset, size_t, httplib::DataSink& sink) {
            // The drip is the fault itself: the server waits between bytes.
            std::this_thread::sleep_for(interval);
            return sink.is_writable() && sink.write(body.data() + offset, 1);
        });
}

}  // namespace

void AddStatisticsHosts(httplib::Server& server, RequestLog& log, const Options& options) {
    const int dripMs = options.reportDripMs;
    server.Get(
        "/ps.gif",
        Logged(log, [dripMs](const httplib::Request& request, httplib::Response& response) {
            // A report's answer counts the visit in a session cookie, which the
            // pages of the portal then carry.
            response.set_header("Set-Cookie", "stat_visit=v" + std::to_string(request.remote_port) +
                                                  "; Path=/; SameSite=Lax");
            Answer(response, std::string(reinterpret_cast<const char*>(kPixel), sizeof(kPixel)),
                   "image/gif", dripMs);
        }));
    server.Get("/web/ajax7[01]",
               Logged(log, [dripMs](const httplib::Request&, httplib::Response& response) {
                   Answer(response, "{\"result\":0}", "application/json", dripMs);
               }));
}

}  // namespace portal
