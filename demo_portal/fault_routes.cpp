// Broken answers for the HTTP worker's tests. Sizes and timings come from the
// query so each test picks what it needs:
//   /fault/truncated?length=N&sent=M    announces N bytes, sends M, then closes
//   /fault/no-length?length=N           N bytes, chunked, without Content-Length
//   /fault/slow?length=N&interval_ms=T  announces N bytes, sends one every T ms
//   /fault/stalled-page?run=R           a page whose image drips for a minute
//                                       (/fault/slow?...&run=R): it never completes
//   /fault/reset                        resets the connection instead of answering
//   /fault/reset-body?length=N&sent=M   sends M of N bytes, then resets
//   /fault/redirect-loop                redirects to itself, for ever
//   /fault/redirect?to=PATH             one plain redirection to PATH
//   /fault/status/<code>                answers with that status and a short body
//   /any/<anything>                     answers 200 with "ok", whatever the name
#include "demo_portal/connection_reset.h"
#include "demo_portal/routes.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace portal {
namespace {

size_t Number(const httplib::Request& request, const char* name, size_t fallback) {
    return request.has_param(name)
               ? std::strtoull(request.get_param_value(name).c_str(), nullptr, 10)
               : fallback;
}

// Sends bytes [offset, end) of the pattern; false when the client went away.
bool SendPattern(httplib::DataSink& sink, size_t offset, size_t end) {
    std::string chunk;
    for (size_t i = offset; i < end; ++i) chunk += PatternByte(i);
    return chunk.empty() || sink.write(chunk.data(), chunk.size());
}

// A body of `length` announced bytes of which only `sent` go out; then the
// connection is closed, or reset when `reset` is set.
void ShortBody(httplib::Response& response, const httplib::Request& request, bool reset) {
    const size_t length = Number(request, "length", 100000);
    const size_t sent = std::min(Number(request, "sent", 5000), length);
    response.set_content_provider(
        length, "application/octet-stream",
        [sent, reset, &request](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset < sent) return SendPattern(sink, offset, sent);
            if (reset) ResetConnection(request);
            return false;
        });
}

}  // namespace

void AddFaultRoutes(httplib::Server& server, RequestLog& log) {
    server.Get("/fault/truncated",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   ShortBody(response, request, false);
               }));
    server.Get("/fault/reset-body",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   ShortBody(response, request, true);
               }));
    server.Get("/fault/reset", Logged(log, [](const httplib::Request& request, httplib::Response&) {
                   ResetConnection(request);
               }));
    server.Get("/fault/no-length",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const size_t length = Number(request, "length", 1000);
                   response.set_chunked_content_provider(
                       "application/octet-stream",
                       [length](size_t offset, httplib::DataSink& sink) {
                           if (offset >= length) {
                               sink.done();
                               return true;
                           }
                           return SendPattern(sink, offset, std::min(length, offset + 4096));
                       });
               }));
    server.Get("/fault/slow",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const size_t length = Number(request, "length", 1000);
                   const auto interval =
                       std::chrono::milliseconds(Number(request, "interval_ms", 2000));
                   response.set_content_provider(
                       length, "application/octet-stream",
                       [interval](size_t offset, size_t, httplib::DataSink& sink) {
                           // The drip is the fault itself: the server waits between bytes.
                           std::this_thread::sleep_for(interval);
                           return sink.is_writable() && SendPattern(sink, offset, offset + 1);
                       });
               }));
    server.Get("/fault/stalled-page",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const std::string run = std::to_string(Number(request, "run", 0));
                   response.set_content(
                       "<!DOCTYPE html><title>stalled</title><img src=\"/fault/slow?length=60&"
                       "interval_ms=1000&run=" +
                           run + "\">",
                       "text/html");
               }));
    server.Get("/fault/redirect-loop",
               Logged(log, [](const httplib::Request&, httplib::Response& response) {
                   response.set_redirect("/fault/redirect-loop");
               }));
    server.Get("/fault/redirect",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   response.set_redirect(request.get_param_value("to"));
               }));
    server.Get("/any/.*", Logged(log, [](const httplib::Request&, httplib::Response& response) {
                   response.set_content("ok", "text/plain");
               }));
    server.Get("/fault/status/([0-9]{3})",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   response.status = std::atoi(request.matches[1].str().c_str());
                   response.set_content("status " + request.matches[1].str() + "\n", "text/plain");
               }));
}

}  // namespace portal
