// The statistics hosts: they answer every report; the request log is the record.
#include "demo_portal/routes.h"

namespace portal {

void AddStatisticsHosts(httplib::Server& server, RequestLog& log) {
    // The smallest transparent GIF, as a tracking pixel is.
    static const unsigned char kPixel[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // A report's answer counts the visit in a session cookie, which the pages of
    // the portal then carry.
    server.Get(
        "/ps.gif", Logged(log, [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("Set-Cookie", "stat_visit=v" + std::to_string(request.remote_port) +
                                                  "; Path=/; SameSite=Lax");
            response.set_content(reinterpret_cast<const char*>(kPixel), sizeof(kPixel),
                                 "image/gif");
        }));
    server.Get("/web/ajax7[01]",
               Logged(log, [](const httplib::Request&, httplib::Response& response) {
                   response.set_content("{\"result\":0}", "application/json");
               }));
}

}  // namespace portal
