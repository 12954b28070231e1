// Every request the portal receives, one JSON object per line, written before
// the answer goes out so a client that has its answer finds its line.
#pragma once

#include <httplib.h>

#include <fstream>
#include <mutex>
#include <string>

namespace portal {

class RequestLog {
public:
    explicit RequestLog(const std::string& path);
    bool IsOpen() const { return m_out.is_open(); }
    void Record(const httplib::Request& request);

private:
    std::mutex m_lock;
    std::ofstream m_out;
};

// `handler`, recording each request in `log` before it answers.
httplib::Server::Handler Logged(RequestLog& log, httplib::Server::Handler handler);

}  // namespace portal
