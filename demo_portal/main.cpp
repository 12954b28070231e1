// The demo portal: the download host, the statistics hosts, the login cycle's pages,
// bulk bodies and the fault mode, all on one loopback port.
#include "demo_portal/options.h"
#include "demo_portal/request_log.h"
#include "demo_portal/routes.h"

#include <httplib.h>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    portal::Options options;
    if (!portal::ParseOptions(argc, argv, &options)) return 2;
    portal::RequestLog log(options.logPath);
    if (!log.IsOpen()) {
        std::cerr << "tovraportal: cannot open the log " << options.logPath << "\n";
        return 1;
    }
    // A client that goes away mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    portal::AddDownloadHost(server, log, options);
    portal::AddStatisticsHosts(server, log);
    portal::AddBulkRoute(server, log);
    portal::AddFaultRoutes(server, log);
    portal::AddRawAnswers(server, log);
    portal::AddLoginPages(server, log);
    // Everything else is recorded too, and not found.
    const auto notFound = portal::Logged(
        log, [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.Get(".*", notFound);
    server.Post(".*", notFound);

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.bind);
    } else if (!server.bind_to_port(options.bind, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "tovraportal: cannot listen on " << options.bind << ":" << options.port
                  << "\n";
        return 1;
    }
    std::cout << port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
