// The demo portal: the download host, the statistics hosts, the login cycle's pages,
// bulk bodies and the fault mode, all on one loopback port, and the same over TLS
// on a second port when given a certificate.
#include "demo_portal/options.h"
#include "demo_portal/request_log.h"
#include "demo_portal/routes.h"

#include <httplib.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

namespace {

void AddRoutes(httplib::Server& server, portal::RequestLog& log, const portal::Options& options) {
    portal::AddDownloadHost(server, log, options);
    portal::AddStatisticsHosts(server, log, options);
    portal::AddBulkRoute(server, log);
    portal::AddFaultRoutes(server, log);
    portal::AddUpdateFaultRoutes(server, log);
    portal::AddRawAnswers(server, log);
    portal::AddPlayerFiles(server, log);
    // Before the login pages: it may take the login address.
    portal::AddHostilePages(server, log, options);
    portal::AddLoginPages(server, log);
    // Everything else is recorded too, and not found.
    const auto notFound = portal::Logged(
        log, [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.Get(".*", notFound);
    server.Post(".*", notFound);
}

}  // namespace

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
    AddRoutes(server, log, options);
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

    // The same routes over TLS, on a port of their own.
    std::unique_ptr<httplib::SSLServer> tlsServer;
    std::thread tlsThread;
    if (!options.tlsCertPath.empty()) {
        tlsServer = std::make_unique<httplib::SSLServer>(options.tlsCertPath.c_str(),
                                                         options.tlsKeyPath.c_str());
        const int tlsPort = tlsServer->is_valid() ? tlsServer->bind_to_any_port(options.bind) : -1;
        std::ofstream portFile(options.tlsPortFile);
        if (tlsPort < 0 || !(portFile << tlsPort << "\n") || !portFile.flush()) {
            std::cerr << "tovraportal: cannot serve TLS with " << options.tlsCertPath << "\n";
            return 1;
        }
        AddRoutes(*tlsServer, log, options);
        tlsThread = std::thread([&tlsServer] { tlsServer->listen_after_bind(); });
    }
    std::cout << port << std::endl;
    const bool served = server.listen_after_bind();
    if (tlsServer) {
        tlsServer->stop();
        tlsThread.join();
    }
    return served ? 0 : 1;
}
