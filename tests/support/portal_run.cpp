#include "tests/support/portal_run.h"

#include "base/platform.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>

namespace portal_run {
namespace {

// The fixture's folder, as this program must open it: under Wine the Unix path
// is reached through drive Z:.
std::string Folder() {
    const char* dir = std::getenv("TH_PORTAL_DIR");
    // With the variable unset, the files are looked for under "/port" and the like, and reading
    // them fails.
    if (!dir) return std::string();
#ifdef _WIN32
    return std::string("Z:") + dir;
#else
    return dir;
#endif
}

}  // namespace

int Port() {
    std::ifstream in(Folder() + "/port");
    int port = 0;
    in >> port;
    return port;
}

int TlsPort() {
    std::ifstream in(Folder() + "/tls-port");
    int port = 0;
    in >> port;
    return port;
}

std::string Url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

std::wstring WideUrl(const std::string& path) {
    const std::string url = Url(path);
    // Each byte becomes one wide character, which keeps the text as it was for ASCII paths.
    return std::wstring(url.begin(), url.end());
}

std::string NewMark() {
    static std::atomic<int> counter{0};
    static const auto start = std::chrono::steady_clock::now().time_since_epoch().count();
    // The closing "z" keeps one mark from being the start of another. For example, "m5n1z" is not
    // found inside "m5n12z".
    return "m" + std::to_string(start % 1000000007) + "n" + std::to_string(++counter) + "z";
}

std::vector<std::string> LogLinesWith(const std::string& text) {
    std::vector<std::string> lines;
    std::ifstream in(Folder() + "/log.jsonl");
    for (std::string line; std::getline(in, line);) {
        if (line.find(text) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

std::string JsonValue(const std::string& line, const std::string& key) {
    const std::string pattern = "\"" + key + "\":";
    const size_t at = line.find(pattern);
    if (at == std::string::npos) return std::string();
    size_t pos = at + pattern.size();
    // An unquoted value runs up to the next comma or brace. For example, "n":12, gives "12".
    if (line[pos] != '"') return line.substr(pos, line.find_first_of(",}", pos) - pos);
    std::string value;
    for (++pos; pos < line.size() && line[pos] != '"'; ++pos) {
        // A backslash and the character after it are both kept. For example, the text a\"b comes
        // back as a\"b rather than ending at the escaped quote.
        if (line[pos] == '\\' && pos + 1 < line.size()) value += line[pos++];
        value += line[pos];
    }
    return value;
}

bool ClientGet(const wchar_t* host, const std::string& path) {
    const std::wstring object(path.begin(), path.end());
    HINTERNET root =
        InternetOpenW(L"HTTPDownloader", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET connection = InternetConnectW(root, host, static_cast<INTERNET_PORT>(Port()), L"",
                                            L"", INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request =
        HttpOpenRequestW(connection, L"GET", object.c_str(), nullptr, nullptr, nullptr, 0, 0);
    const bool sent = HttpSendRequestW(request, nullptr, 0, nullptr, 0) != FALSE;
    InternetCloseHandle(root);
    return sent;
}

}  // namespace portal_run
