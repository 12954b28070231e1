// Request handles: one libcurl transfer each, driven from the caller's thread.
// HttpSendRequestW runs the transfer until the final response's headers are in
// (redirections are followed); InternetReadFile runs it on until body bytes are
// there. Each wait gives up after the handle's time-out without progress, and
// ends at once when another thread closes the handle.
#include "inet/cookie_store.h"
#include "inet/handles.h"
#include "inet/http_head.h"
#include "sys/text_convert.h"

#include <port/errors.h>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <strings.h>
#include <functional>
#include <vector>

namespace port::inet {
namespace {

using Clock = std::chrono::steady_clock;

// WinINet gives up on a chain of redirections after this many.
constexpr long kMaxRedirections = 30;

struct Header {
    std::string name;
    std::string value;
};

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

struct Request : Object {
    Request() : Object(Kind::Request), easy(curl_easy_init()), multi(curl_multi_init()) {}
    ~Request() override {
        if (added) curl_multi_remove_handle(multi, easy);
        curl_multi_cleanup(multi);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
    void Cancel() override { curl_multi_wakeup(multi); }

    std::shared_ptr<Connection> connection;
    std::string verb;
    std::string object;
    bool secure = false;
    bool followRedirects = true;
    std::vector<Header> headers;

    CURL* const easy;
    CURLM* const multi;
    curl_slist* headerList = nullptr;
    std::string postBody;
    bool added = false;

    // What the transfer has produced so far.
    std::string block;  // the head of the response being read, as received
    HttpHead final;     // the head of the final response
    bool headRefused = false;
    bool headersDone = false;
    bool refusedDowngrade = false;
    bool finished = false;
    CURLcode result = CURLE_OK;
    bool progressed = false;
    bool paused = false;
    std::string pending;
    size_t pendingPos = 0;
    long long contentLength = -1;
    long long delivered = 0;
};

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// A redirection from an https address to an http one gives up the protection
// the caller asked for: it is refused, never followed silently. Relative
// locations keep the scheme; other schemes are refused by the allowed list.
bool LeavesHttps(CURL* easy, const std::string& location) {
    const char* current = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    return current != nullptr && StartsWithNoCase(current, "https:") &&
           StartsWithNoCase(location, "http:");
}

// Cookies an answer sets go into the one store, as the pages' own do, for the
// host and scheme that answered: after a redirection, another's.
void StoreCookies(Request& r, const HttpHead& head) {
    std::string host = r.connection->host;
    bool secure = r.secure;
    const char* current = nullptr;
    curl_easy_getinfo(r.easy, CURLINFO_EFFECTIVE_URL, &current);
    CURLU* url = curl_url();
    if (url != nullptr && current != nullptr &&
        curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
            host = part;
            // An IPv6 address comes bracketed, as it stands in an address.
            if (host.size() > 2 && host.front() == '[') host = host.substr(1, host.size() - 2);
            curl_free(part);
        }
        if (curl_url_get(url, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
            secure = strcasecmp(part, "https") == 0;
            curl_free(part);
        }
    }
    curl_url_cleanup(url);
    for (const HttpField& field : head.fields) {
        if (strcasecmp(field.name.c_str(), "Set-Cookie") == 0)
            SetCookie(host, secure, std::string(), field.value);
    }
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    r->progressed = true;
    if (line != "\r\n" && line != "\n") {
        r->block.append(line);
        return bytes;
    }
    // A blank line ends one response's head: an interim answer or a redirection
    // that is followed is not the one the caller sees. A head that does not parse
    // ends the transfer: its body could not be delimited with certainty.
    HttpHead head;
    if (!ParseHttpHead(r->block, &head)) {
        r->headRefused = true;
        return 0;
    }
    r->block.clear();
    StoreCookies(*r, head);
    const std::string* location = head.Find("Location");
    const bool followed =
        r->followRedirects && head.status >= 300 && head.status < 400 && location != nullptr;
    if (followed && LeavesHttps(r->easy, *location)) {
        r->refusedDowngrade = true;
        return 0;
    }
    if (head.status >= 200 && !followed) {
        r->final = std::move(head);
        r->headersDone = true;
        r->contentLength = r->final.contentLength;
    }
    return bytes;
}

// Holds the body bytes the caller has not taken yet, up to about a megabyte:
// beyond that the transfer pauses, so the socket is read no faster than the
// caller reads; below it one round of the transfer takes in what the socket has
// instead of pausing and resuming for every piece.
constexpr size_t kHeldBytes = 1 << 20;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    const size_t bytes = size * count;
    const size_t held = r->pending.size() - r->pendingPos;
    if (held > 0 && held + bytes > kHeldBytes) {
        r->paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    r->pending.erase(0, r->pendingPos);
    r->pending.append(data, bytes);
    r->pendingPos = 0;
    r->progressed = true;
    return size * count;
}

DWORD ErrorFor(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return ERROR_INTERNET_NAME_NOT_RESOLVED;
        case CURLE_COULDNT_CONNECT:
            return ERROR_INTERNET_CANNOT_CONNECT;
        case CURLE_OPERATION_TIMEDOUT:
            return ERROR_INTERNET_TIMEOUT;
        case CURLE_TOO_MANY_REDIRECTS:
            return ERROR_HTTP_REDIRECT_FAILED;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return ERROR_INTERNET_CONNECTION_RESET;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
            return ERROR_HTTP_INVALID_SERVER_RESPONSE;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return ERROR_INTERNET_INVALID_CA;
        case CURLE_SSL_CONNECT_ERROR:
            return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
        default:
            return ERROR_INTERNET_CONNECTION_ABORTED;
    }
}

// Runs the transfer until `done` holds or it ends; false on a time-out without
// any progress or when the handle was closed.
bool Pump(Request& r, DWORD waitMs, const std::function<bool()>& done) {
    const bool forever = waitMs == 0 || waitMs == INFINITE;
    auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (r.closed) {
            SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
            return false;
        }
        int running = 0;
        curl_multi_perform(r.multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(r.multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                r.finished = true;
                r.result = message->data.result;
            }
        }
        if (done() || r.finished) return true;
        const auto now = Clock::now();
        if (r.progressed) {
            r.progressed = false;
            deadline = now + std::chrono::milliseconds(waitMs);
        } else if (!forever && now >= deadline) {
            SetLastError(ERROR_INTERNET_TIMEOUT);
            return false;
        }
        const auto slice =
            forever ? std::chrono::milliseconds(1000)
                    : std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                          std::chrono::milliseconds(1);
        curl_multi_poll(r.multi, nullptr, 0,
                        static_cast<int>(std::min<long long>(slice.count(), 1000)), nullptr);
    }
}

// The object name as it goes on the request line: blanks (and anything else
// that may not stand there raw) percent-encoded, the rest as given.
std::string EncodeObject(const std::wstring& object) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : Utf8FromWide(object)) {
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (out.empty() || out[0] != '/') out.insert(0, "/");
    return out;
}

// Adds or replaces request headers from "Name: value\r\n..." text.
bool AddHeaders(Request& r, const std::wstring& text, DWORD modifiers) {
    const std::string all = Utf8FromWide(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find_first_of("\r\n", start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        start = end + 1;
        if (Trim(line).empty()) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        Header header{Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))};
        auto same = std::find_if(r.headers.begin(), r.headers.end(),
                                 [&](const Header& h) { return SameName(h.name, header.name); });
        if (modifiers & HTTP_ADDREQ_FLAG_REPLACE) {
            if (same != r.headers.end()) {
                if (header.value.empty()) {
                    r.headers.erase(same);
                } else {
                    *same = header;
                }
                continue;
            }
            if (!(modifiers & HTTP_ADDREQ_FLAG_ADD)) {
                SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
                return false;
            }
        }
        if (!header.value.empty()) r.headers.push_back(header);
    }
    return true;
}

bool HasHeader(const Request& r, const char* name) {
    return std::any_of(r.headers.begin(), r.headers.end(),
                       [&](const Header& h) { return SameName(h.name, name); });
}

void Configure(Request& r) {
    const Connection& c = *r.connection;
    const Session& s = *c.session;
    const bool v6 = c.host.find(':') != std::string::npos;
    const INTERNET_PORT port =
        c.port ? c.port : (r.secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
    const std::string url = std::string(r.secure ? "https://" : "http://") +
                            (v6 ? "[" + c.host + "]" : c.host) + ":" + std::to_string(port) +
                            r.object;
    CURL* e = r.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirections);
    // A redirection may lead to another web address, never to a file or another protocol.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Certificates are always verified, against the system's CA store; the
    // OpenSSL convention SSL_CERT_FILE names another store (the tests' own CA).
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const char* store = std::getenv("SSL_CERT_FILE"); store != nullptr && *store != '\0') {
        curl_easy_setopt(e, CURLOPT_CAINFO, store);
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeouts.connectMs));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 65536L);
    if (!s.agent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, s.agent.c_str());
    // The preconfigured access type leaves libcurl to read http_proxy, https_proxy
    // and no_proxy from the environment, the system settings of this platform.
    if (s.accessType == INTERNET_OPEN_TYPE_DIRECT) curl_easy_setopt(e, CURLOPT_PROXY, "");
    if (s.accessType == INTERNET_OPEN_TYPE_PROXY)
        curl_easy_setopt(e, CURLOPT_PROXY, s.proxy.c_str());
    if (!c.user.empty()) curl_easy_setopt(e, CURLOPT_USERNAME, c.user.c_str());
    if (!c.password.empty()) curl_easy_setopt(e, CURLOPT_PASSWORD, c.password.c_str());

    if (r.verb == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.verb == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(r.postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.postBody.data());
        if (r.verb != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.verb.c_str());
    }

    // Only the headers the caller added go out, besides Host, User-Agent and
    // Content-Length: libcurl's own Accept, Expect and form Content-Type are dropped.
    for (const Header& h : r.headers) {
        r.headerList = curl_slist_append(r.headerList, (h.name + ": " + h.value).c_str());
    }
    for (const char* name : {"Accept", "Expect", "Content-Type"}) {
        if (!HasHeader(r, name))
            r.headerList = curl_slist_append(r.headerList, (std::string(name) + ":").c_str());
    }
    const std::string cookies = CookieHeader(c.host, r.object, r.secure);
    if (!cookies.empty() && !HasHeader(r, "Cookie")) {
        r.headerList = curl_slist_append(r.headerList, ("Cookie: " + cookies).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headerList);
}

bool WriteText(const std::string& text, LPVOID buffer, LPDWORD bufferLength) {
    const std::wstring wide = WideFromUtf8(text);
    const DWORD needed = static_cast<DWORD>((wide.size() + 1) * sizeof(WCHAR));
    if (!buffer || *bufferLength < needed) {
        *bufferLength = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    std::memcpy(buffer, wide.c_str(), needed);
    *bufferLength = needed - sizeof(WCHAR);
    return true;
}

// libcurl, and the TLS library under it, is set up while the program starts, on
// its main thread: the set-up is not meant to run on other threads, and the TLS
// library keeps state on the thread that did it, which a worker thread would take
// with it when it ends.
const bool g_curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

bool EnsureCurl() {
    return g_curlReady;
}

}  // namespace
}  // namespace port::inet

using port::inet::Kind;
using port::inet::Request;

HINTERNET HttpOpenRequestW(HINTERNET connect, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                           LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags, DWORD_PTR context) {
    auto connection = port::inet::FindAs<port::inet::Connection>(connect, Kind::Connection);
    if (!connection) return nullptr;
    if (!port::inet::EnsureCurl()) {
        SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
        return nullptr;
    }
    auto request = std::make_shared<Request>();
    if (!request->easy || !request->multi) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    request->connection = connection;
    request->timeouts = connection->timeouts;
    request->verb = verb && *verb ? port::Utf8FromWide(verb) : "GET";
    request->object = port::inet::EncodeObject(objectName ? objectName : L"/");
    request->secure = (flags & INTERNET_FLAG_SECURE) != 0;
    request->followRedirects = (flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
    if (referrer && *referrer) {
        request->headers.push_back({"Referer", port::Utf8FromWide(referrer)});
    }
    return port::inet::Register(std::move(request), connect);
}

BOOL HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength,
                            DWORD modifiers) {
    auto r = port::inet::FindAs<Request>(request, Kind::Request);
    if (!r) return FALSE;
    if (!headers) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const size_t length =
        headersLength == static_cast<DWORD>(-1) ? std::wcslen(headers) : headersLength;
    return port::inet::AddHeaders(*r, std::wstring(headers, length), modifiers) ? TRUE : FALSE;
}

BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                      DWORD optionalLength) {
    auto r = port::inet::FindAs<Request>(request, Kind::Request);
    if (!r) return FALSE;
    if (r->added) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
        return FALSE;
    }
    if (headers) {
        const size_t length =
            headersLength == static_cast<DWORD>(-1) ? std::wcslen(headers) : headersLength;
        if (!port::inet::AddHeaders(*r, std::wstring(headers, length), HTTP_ADDREQ_FLAG_ADD)) {
            return FALSE;
        }
    }
    if (optional && optionalLength)
        r->postBody.assign(static_cast<const char*>(optional), optionalLength);
    port::inet::Configure(*r);
    curl_multi_add_handle(r->multi, r->easy);
    r->added = true;
    const DWORD wait = r->timeouts.connectMs + r->timeouts.receiveMs;
    if (!port::inet::Pump(*r, wait, [&] { return r->headersDone; })) return FALSE;
    if (!r->headersDone) {
        SetLastError(r->refusedDowngrade ? ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR
                     : r->headRefused    ? ERROR_HTTP_INVALID_SERVER_RESPONSE
                                         : port::inet::ErrorFor(r->result));
        return FALSE;
    }
    return TRUE;
}

BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength,
                    LPDWORD index) {
    auto r = port::inet::FindAs<Request>(request, Kind::Request);
    if (!r) return FALSE;
    if (!bufferLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!r->headersDone) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
        return FALSE;
    }
    std::string text;
    switch (infoLevel & 0xFFFF) {
        case HTTP_QUERY_STATUS_CODE:
            text = std::to_string(r->final.status);
            break;
        case HTTP_QUERY_CONTENT_LENGTH:
        case HTTP_QUERY_CONTENT_RANGE:
        case HTTP_QUERY_LOCATION: {
            // A field sent more than once is asked for by its index; the index
            // then names the next one.
            const DWORD wanted = index ? *index : 0;
            const DWORD level = infoLevel & 0xFFFF;
            const std::string* value =
                r->final.Find(level == HTTP_QUERY_LOCATION        ? "Location"
                              : level == HTTP_QUERY_CONTENT_RANGE ? "Content-Range"
                                                                  : "Content-Length",
                              wanted);
            if (!value) {
                SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
                return FALSE;
            }
            if (index) *index = wanted + 1;
            text = *value;
            break;
        }
        default:
            SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
            return FALSE;
    }
    if (!(infoLevel & (HTTP_QUERY_FLAG_NUMBER | HTTP_QUERY_FLAG_NUMBER64))) {
        return port::inet::WriteText(text, buffer, bufferLength) ? TRUE : FALSE;
    }
    // The head was checked when it came, so a Content-Length here is a plain
    // number; one too large for the asked width is refused, never cut.
    long long number = 0;
    const bool wide = (infoLevel & HTTP_QUERY_FLAG_NUMBER64) != 0;
    const DWORD width = wide ? sizeof(ULONGLONG) : sizeof(DWORD);
    if (!port::inet::ParseContentLength(text, &number) ||
        (!wide && number > static_cast<long long>(0xFFFFFFFFu))) {
        SetLastError(ERROR_HTTP_INVALID_HEADER);
        return FALSE;
    }
    if (!buffer || *bufferLength < width) {
        *bufferLength = width;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (wide) {
        const ULONGLONG value = static_cast<ULONGLONG>(number);
        std::memcpy(buffer, &value, sizeof(value));
    } else {
        const DWORD value = static_cast<DWORD>(number);
        std::memcpy(buffer, &value, sizeof(value));
    }
    *bufferLength = width;
    return TRUE;
}

BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
    auto r = port::inet::FindAs<Request>(file, Kind::Request);
    if (!r) return FALSE;
    if (!bytesRead || (!buffer && bytesToRead)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *bytesRead = 0;
    if (!r->headersDone) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
        return FALSE;
    }
    long long allowed = bytesToRead;
    // Never more than the response announced, whatever the server sends.
    if (r->contentLength >= 0) allowed = std::min(allowed, r->contentLength - r->delivered);
    if (allowed <= 0) return TRUE;
    const auto available = [&] { return r->pendingPos < r->pending.size(); };
    // Bytes already received are handed out before the transfer runs on.
    if (!available() && r->paused) {
        r->paused = false;
        curl_easy_pause(r->easy, CURLPAUSE_CONT);  // may hand over the held bytes at once
    }
    if (!available() && !port::inet::Pump(*r, r->timeouts.receiveMs, available)) return FALSE;
    if (!available()) {
        // The transfer ended: a clean end is the end of the body; a connection
        // that broke before the announced length is a failed read.
        if (r->result != CURLE_OK) {
            SetLastError(port::inet::ErrorFor(r->result));
            return FALSE;
        }
        return TRUE;
    }
    const size_t count = static_cast<size_t>(
        std::min<long long>(allowed, static_cast<long long>(r->pending.size() - r->pendingPos)));
    std::memcpy(buffer, r->pending.data() + r->pendingPos, count);
    r->pendingPos += count;
    r->delivered += count;
    *bytesRead = static_cast<DWORD>(count);
    return TRUE;
}
