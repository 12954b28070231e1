// Answers written straight onto the connection, byte for byte, for the faults
// the server library would never send: interim answers, two lengths, a length
// over 4 GiB, a body that the close ends, a head that drips. Each is
// "/fault/raw/<name>"; the connection closes after the answer.
//   interim            two 1xx answers, then 200 with 1000 bytes
//   chunked-length     1000 bytes in chunks, with a Content-Length as well
//   close-delimited    3000 bytes without a length, ended by the close
//   length-over-4g     announces 4294967306 bytes, sends 10
//   length-junk        "Content-Length: 12abc"
//   length-negative    "Content-Length: -5"
//   length-twice       "Content-Length: 10" and "Content-Length: 20"
//   length-smaller     announces 1000 bytes, sends 3000
//   no-location        302 without a Location
//   no-content         204
//   not-modified       304
//   gzip               a gzip stream of 1000 pattern bytes, labelled as such,
//                      although no request asks for one
//   set-cookie         200 that sets "served=yes" for "/served/", HttpOnly, Lax
//   slow-head?interval_ms=T  the head comes one byte every T ms, never ending
// "/fault/silent" redirects to a loopback port that takes no connection: its
// queue is full, so a connection attempt waits for an answer that never comes.
#include "demo_portal/connection_reset.h"
#include "demo_portal/routes.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace portal {
namespace {

std::string Pattern(size_t from, size_t to) {
    std::string bytes;
    for (size_t i = from; i < to; ++i) bytes += PatternByte(i);
    return bytes;
}

std::string Ok(const std::string& fields, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n" + fields + "\r\n" + body;
}

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string LittleEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A gzip stream holding `data` in one stored (uncompressed) block.
std::string Gzip(const std::string& data) {
    const uint32_t size = static_cast<uint32_t>(data.size());
    return std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10) + '\x01' +
           LittleEndian(size, 2) + LittleEndian(~size & 0xFFFF, 2) + data +
           LittleEndian(Crc32(data), 4) + LittleEndian(size, 4);
}

const std::map<std::string, std::string>& Answers() {
    static const std::map<std::string, std::string> answers = {
        {"interim",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </style.css>\r\n\r\n" +
             Ok("Content-Length: 1000\r\n", Pattern(0, 1000))},
        {"chunked-length",
         Ok("Transfer-Encoding: chunked\r\nContent-Length: 1000\r\n",
            "258\r\n" + Pattern(0, 600) + "\r\n190\r\n" + Pattern(600, 1000) + "\r\n0\r\n\r\n")},
        {"close-delimited", Ok("", Pattern(0, 3000))},
        {"length-over-4g", Ok("Content-Length: 4294967306\r\n", Pattern(0, 10))},
        {"length-junk", Ok("Content-Length: 12abc\r\n", Pattern(0, 12))},
        {"length-negative", Ok("Content-Length: -5\r\n", Pattern(0, 5))},
        {"length-twice", Ok("Content-Length: 10\r\nContent-Length: 20\r\n", Pattern(0, 20))},
        {"length-smaller", Ok("Content-Length: 1000\r\n", Pattern(0, 3000))},
        {"set-cookie",
         Ok("Set-Cookie: served=yes; Path=/served/; Max-Age=3600; HttpOnly; SameSite=Lax\r\n"
            "Content-Length: 2\r\n",
            "ok")},
        {"no-location", "HTTP/1.1 302 Found\r\nContent-Length: 5\r\n\r\nmoved"},
        {"no-content", "HTTP/1.1 204 No Content\r\n\r\n"},
        {"not-modified", "HTTP/1.1 304 Not Modified\r\n\r\n"},
        {"gzip",
         [] {
             const std::string body = Gzip(Pattern(0, 1000));
             return Ok("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\n",
                       body);
         }()},
    };
    return answers;
}

bool SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// A listening socket on a loopback port whose queue of waiting connections is
// full: further connection attempts get no answer at all. Made once; 0 when it
// cannot be made.
int SilentPort() {
    static const int port = [] {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener, 0) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return 0;
        }
        // Connections that are never taken fill the queue (they stay open for the
        // portal's life, as the listener does).
        for (int i = 0; i < 2; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), size);
        }
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

}  // namespace

void AddRawAnswers(httplib::Server& server, RequestLog& log) {
    server.Get("/fault/raw/([a-z0-9-]+)",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const std::string name = request.matches[1];
                   const auto answer = Answers().find(name);
                   const bool slow = name == "slow-head";
                   if (answer == Answers().end() && !slow) {
                       response.status = 404;
                       return;
                   }
                   const int fd = ConnectionSocket(request);
                   if (fd < 0) return;
                   if (slow) {
                       const auto interval = std::chrono::milliseconds(std::strtoul(
                           request.get_param_value("interval_ms").c_str(), nullptr, 10));
                       std::string head = "HTTP/1.1 200 OK\r\nX-Drip: ";
                       // The drip is the fault itself: the server waits between
                       // bytes, until the client goes away.
                       for (size_t i = 0; SendAll(fd, head.substr(i, 1)); ++i) {
                           if (i + 1 == head.size()) head += 'x';
                           std::this_thread::sleep_for(interval);
                       }
                   } else {
                       SendAll(fd, answer->second);
                   }
                   // Shut first, so the close is seen although the library
                   // still holds the socket's number.
                   shutdown(fd, SHUT_RDWR);
                   ReleaseSocket(fd);
               }));
    server.Get(
        "/fault/silent", Logged(log, [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://127.0.0.1:" + std::to_string(SilentPort()) + "/never");
        }));
}

}  // namespace portal
