// The WinINet calls the worker pool makes, against the demo portal. The same
// source runs over port/inet on Linux and over the system's WinINet in the
// Windows twin, so the two must agree.
#include "base/platform.h"
#include "net/url_parts.h"
#include "tests/support/portal_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

// One root, connection and request, closed in the right order.
struct Handles {
    // Child handles are closed before their parents in the destructor. A handle left null is
    // skipped.
    HINTERNET root = nullptr;
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
    ~Handles() {
        if (request) InternetCloseHandle(request);
        if (connection) InternetCloseHandle(connection);
        if (root) InternetCloseHandle(root);
    }
};

// Opens (not sends) a request for `object` on the portal.
std::unique_ptr<Handles> Open(const std::wstring& object, const wchar_t* verb = L"GET") {
    auto h = std::make_unique<Handles>();
    // "HTTPDownloader" is the agent name, which the portal log shows as User-Agent.
    h->root = InternetOpenW(L"HTTPDownloader", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    h->connection =
        InternetConnectW(h->root, L"127.0.0.1", static_cast<INTERNET_PORT>(portal_run::Port()), L"",
                         L"", INTERNET_SERVICE_HTTP, 0, 0);
    h->request =
        HttpOpenRequestW(h->connection, verb, object.c_str(), nullptr, nullptr, nullptr, 0, 0);
    return h;
}

std::unique_ptr<Handles> Send(const std::string& object) {
    // The object is widened character by character, so only ASCII paths are meant.
    auto h = Open(std::wstring(object.begin(), object.end()));
    EXPECT_TRUE(h->request);
    EXPECT_TRUE(HttpSendRequestW(h->request, nullptr, 0, nullptr, 0))
        << object << " " << GetLastError();
    return h;
}

DWORD QueryNumber(HINTERNET request, DWORD level, BOOL* ok) {
    // With HTTP_QUERY_FLAG_NUMBER the header is parsed into the DWORD. On failure ok is FALSE and
    // the returned 0 means nothing.
    DWORD value = 0, size = sizeof(value);
    *ok = HttpQueryInfoW(request, level | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr);
    return value;
}

std::wstring QueryText(HINTERNET request, DWORD level) {
    WCHAR text[64] = {};
    // The size is given in bytes (128), not characters, as HttpQueryInfoW expects.
    DWORD size = sizeof(text);
    if (!HttpQueryInfoW(request, level, text, &size, nullptr)) return L"<failed>";
    return text;
}

// Reads until the body ends (0 bytes) or a read fails; `failed` tells which.
std::string ReadAll(HINTERNET request, DWORD chunk, bool* failed) {
    std::string body;
    // One buffer is reused for all reads, and only the `got` bytes of each read are appended.
    std::string buffer(chunk, '\0');
    *failed = false;
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(request, &buffer[0], chunk, &got)) {
            *failed = true;
            return body;
        }
        if (got == 0) return body;
        // A read must never report more bytes than the buffer it was given.
        EXPECT_LE(got, chunk);
        body.append(buffer, 0, got);
    }
}

// Default ports are 80 for http and 443 for https. User and password are split from the host, and
// a fragment stays in the path. A URL with no path gives an empty path and a length of 0.
TEST(InternetCrackUrl, SplitsAsTheWorkerAsksForIt) {
    const struct {
        const wchar_t* url;
        const wchar_t* host;
        int port;
        const wchar_t* user;
        const wchar_t* password;
        const wchar_t* path;
    } cases[] = {
        {L"http://stat.example.com/ps.gif?id=2&e9=a b", L"stat.example.com", 80, L"", L"",
         L"/ps.gif?id=2&e9=a b"},
        {L"http://127.0.0.1:8080/Velmora/mrvl/official/app.ini", L"127.0.0.1", 8080, L"", L"",
         L"/Velmora/mrvl/official/app.ini"},
        {L"https://secure.example.com/x", L"secure.example.com", 443, L"", L"", L"/x"},
        {L"http://user:pw@h.example.com:81/a#frag", L"h.example.com", 81, L"user", L"pw",
         L"/a#frag"},
        {L"http://h.example.com", L"h.example.com", 80, L"", L"", L""},
    };
    for (const auto& c : cases) {
        UrlParts cracked;
        ASSERT_TRUE(cracked.Crack(c.url)) << c.url << " " << GetLastError();
        EXPECT_EQ(std::wstring(cracked.host), c.host) << c.url;
        EXPECT_EQ(cracked.parts.nPort, c.port) << c.url;
        EXPECT_EQ(std::wstring(cracked.user), c.user) << c.url;
        EXPECT_EQ(std::wstring(cracked.password), c.password) << c.url;
        EXPECT_EQ(std::wstring(cracked.path), c.path) << c.url;
        EXPECT_EQ(cracked.parts.dwUrlPathLength, std::wstring(c.path).size()) << c.url;
    }
}

TEST(InternetCrackUrl, PathLongerThanTheBufferFails) {
    for (const size_t length : {size_t{1023}, size_t{1024}, size_t{3000}}) {
        // The path is the slash plus length - 1 letters, so it is exactly `length` characters
        // long. Crack succeeds at 1023 characters and fails at 1024 and above.
        const std::wstring url = L"http://h.example.com/" + std::wstring(length - 1, L'a');
        const BOOL ok = UrlParts().Crack(url);
        EXPECT_EQ(ok != FALSE, length <= 1023) << "path of " << length;
    }
}

TEST(InternetCrackUrl, RejectsTextThatIsNoAddress) {
    // The cases are empty text, text with no scheme, and text starting with "//".
    for (const wchar_t* url : {L"", L"not an address", L"//no-scheme/x"}) {
        EXPECT_FALSE(UrlParts().Crack(url)) << url;
    }
}

TEST(HttpRequest, RequestLineCarriesABlankAsPercentTwenty) {
    // A fresh mark in the query lets the test pick out exactly this request's lines in the shared
    // portal log.
    const std::string mark = portal_run::NewMark();
    auto h = Send("/ps.gif?e9=2026-12-12 13:00:00&m=" + mark);
    const auto lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    // The blank goes out as %20 on the request line, and the portal decodes it back into the e9
    // value.
    EXPECT_EQ(portal_run::JsonValue(lines[0], "target"),
              "/ps.gif?e9=2026-12-12%2013:00:00&m=" + mark);
    EXPECT_EQ(portal_run::JsonValue(lines[0], "e9"), "2026-12-12 13:00:00");
    EXPECT_EQ(portal_run::JsonValue(lines[0], "User-Agent"), "HTTPDownloader");
}

TEST(HttpRequest, AddedHeadersAndPostBodyGoOut) {
    const std::string mark = portal_run::NewMark();
    const std::wstring object = L"/post?m=" + std::wstring(mark.begin(), mark.end());
    auto h = Open(object, L"POST");
    const wchar_t* header = L"Content-Type: application/x-www-form-urlencoded; charset=UTF-8;\r\n";
    // A length of -1 means the header text is zero-terminated. ADD with REPLACE sets the header
    // whether or not it is already present.
    ASSERT_TRUE(HttpAddRequestHeadersW(h->request, header, static_cast<DWORD>(-1),
                                       HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE));
    ASSERT_TRUE(HttpAddRequestHeadersW(h->request, L"Referer: http://outside.example.com/a\r\n",
                                       static_cast<DWORD>(-1),
                                       HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE));
    char body[] = "a=1&b=2";
    // The length 7 is the body without its terminator.
    ASSERT_TRUE(HttpSendRequestW(h->request, nullptr, 0, body, 7));
    BOOL ok = FALSE;
    // The portal answers this path with 404, but it logs the request, and the test checks the log.
    EXPECT_EQ(QueryNumber(h->request, HTTP_QUERY_STATUS_CODE, &ok), 404u);
    const auto lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(portal_run::JsonValue(lines[0], "method"), "POST");
    EXPECT_EQ(portal_run::JsonValue(lines[0], "body"), "a=1&b=2");
    EXPECT_EQ(portal_run::JsonValue(lines[0], "Content-Type"),
              "application/x-www-form-urlencoded; charset=UTF-8;");
    EXPECT_EQ(portal_run::JsonValue(lines[0], "Referer"), "http://outside.example.com/a");
}

// Error answers carry an 11-byte body length. The redirect is followed, so its status and length
// come from /big/7. The no-length answer has no Content-Length, and the query fails with
// ERROR_HTTP_HEADER_NOT_FOUND.
TEST(HttpQueryInfo, StatusAndLengthAsNumberAndText) {
    const struct {
        const char* object;
        DWORD status;
        bool hasLength;
        DWORD length;
    } cases[] = {
        {"/big/1000", 200, true, 1000},
        {"/big/0", 200, true, 0},
        {"/fault/status/404", 404, true, 11},
        {"/fault/status/500", 500, true, 11},
        {"/fault/no-length?length=10", 200, false, 0},
        {"/fault/redirect?to=/big/7", 200, true, 7},
    };
    for (const auto& c : cases) {
        auto h = Send(c.object);
        BOOL ok = FALSE;
        EXPECT_EQ(QueryNumber(h->request, HTTP_QUERY_STATUS_CODE, &ok), c.status) << c.object;
        EXPECT_TRUE(ok) << c.object;
        EXPECT_EQ(QueryText(h->request, HTTP_QUERY_STATUS_CODE), std::to_wstring(c.status))
            << c.object;
        const DWORD length = QueryNumber(h->request, HTTP_QUERY_CONTENT_LENGTH, &ok);
        EXPECT_EQ(ok != FALSE, c.hasLength) << c.object;
        if (c.hasLength) {
            EXPECT_EQ(length, c.length) << c.object;
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_HEADER_NOT_FOUND)) << c.object;
        }
    }
}

TEST(InternetReadFile, BodyComesWholeAndNeverBeyondItsLength) {
    const struct {
        DWORD chunk;
        size_t size;
    } cases[] = {{1, 3000}, {100, 70000}, {10240, 70000}, {1 << 20, 70000}, {10240, 10240}};
    for (const auto& c : cases) {
        auto h = Send("/big/" + std::to_string(c.size));
        bool failed = false;
        const std::string body = ReadAll(h->request, c.chunk, &failed);
        EXPECT_FALSE(failed) << c.chunk;
        EXPECT_EQ(body.size(), c.size) << c.chunk;
        for (size_t i = 0; i < body.size(); ++i) {
            // The body's bytes follow i % 251. The loop stops at the first wrong byte so that one
            // error gives a single message.
            if (body[i] != static_cast<char>(i % 251)) {
                ADD_FAILURE() << "byte " << i << " with chunk " << c.chunk;
                break;
            }
        }
    }
}

TEST(InternetReadFile, ShortBodyEndsInBoundedTimeWithoutItsMissingBytes) {
    // Each answer promises 100000 bytes and sends 5000: the first simply stops, and the second
    // resets the connection.
    for (const char* object : {"/fault/truncated?length=100000&sent=5000",
                               "/fault/reset-body?length=100000&sent=5000"}) {
        auto h = Open(std::wstring(object, object + std::string(object).size()));
        const bool sent = HttpSendRequestW(h->request, nullptr, 0, nullptr, 0) != FALSE;
        bool failed = false;
        const std::string body = sent ? ReadAll(h->request, 10240, &failed) : std::string();
        // Never more than was sent, whichever WinINet runs.
        EXPECT_LE(body.size(), 5000u) << object;
#ifndef _WIN32
        // This layer hands out what came and then reports the broken connection;
        // Wine's WinINet may fail the send already, or end the body with 0 bytes.
        EXPECT_TRUE(sent) << object;
        EXPECT_TRUE(failed) << object;
        EXPECT_EQ(body.size(), 5000u) << object;
#endif
    }
}

#ifndef _WIN32
// Wine's WinINet reports a reset only when the status is read, and follows a
// redirect loop without end; this layer fails the send in both cases.
TEST(HttpSendRequest, FailsOnResetAndOnARedirectLoop) {
    for (const char* object : {"/fault/reset", "/fault/redirect-loop"}) {
        auto h = Open(std::wstring(object, object + std::string(object).size()));
        // Both cases must fail already in the send, not later when the status or the body is read.
        EXPECT_FALSE(HttpSendRequestW(h->request, nullptr, 0, nullptr, 0)) << object;
    }
}
#endif

TEST(InternetCloseHandle, ClosingAParentClosesItsChildren) {
    Handles h;
    h.root = InternetOpenW(L"HTTPDownloader", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    h.connection =
        InternetConnectW(h.root, L"127.0.0.1", static_cast<INTERNET_PORT>(portal_run::Port()), L"",
                         L"", INTERNET_SERVICE_HTTP, 0, 0);
    h.request = HttpOpenRequestW(h.connection, L"GET", L"/big/10", nullptr, nullptr, nullptr, 0, 0);
    ASSERT_TRUE(h.request);
    // Closing the root makes the request unusable. All three fields are cleared so the destructor
    // does not close them a second time.
    EXPECT_TRUE(InternetCloseHandle(h.root));
    EXPECT_FALSE(HttpSendRequestW(h.request, nullptr, 0, nullptr, 0));
    h.root = h.connection = h.request = nullptr;  // closed with the root
}

TEST(InternetSetCookie, NamelessCookieIsStoredAndSent) {
    const std::string mark = portal_run::NewMark();
    const std::wstring url = portal_run::WideUrl("/cookie/" + mark);
    const std::wstring data = L"0123456789abcdef0123456789ab";
    // A null cookie name stores the data as a cookie without a name for this URL.
    ASSERT_TRUE(InternetSetCookieW(url.c_str(), nullptr, data.c_str()));
    WCHAR stored[256] = {};
    DWORD size = 256;
    ASSERT_TRUE(InternetGetCookieW(url.c_str(), nullptr, stored, &size));
    EXPECT_NE(std::wstring(stored).find(data), std::wstring::npos) << std::wstring(stored).c_str();
    // The next request to the same URL must carry the data in its Cookie header, as the portal
    // logs it.
    auto h = Send("/cookie/" + mark);
    const auto lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(portal_run::JsonValue(lines[0], "Cookie").find("0123456789abcdef0123456789ab"),
              std::string::npos)
        << lines[0];
}

TEST(InternetSetCookie, CookieAnAnswerSetsGoesWithTheNextRequest) {
    // The first answer sets a cookie. Both later requests share one mark, so the log returns
    // exactly those two lines in order.
    Send("/fault/raw/set-cookie");
    const std::string mark = portal_run::NewMark();
    Send("/served/" + mark);
    Send("/elsewhere/" + mark);
    const auto lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 2u);
    // (The log's "cookies" holds each cookie by name.)
    EXPECT_EQ(portal_run::JsonValue(lines[0], "served"), "yes") << lines[0];
    // The cookie shows up on the /served/ request but not on the one to another path.
    EXPECT_EQ(portal_run::JsonValue(lines[1], "served"), "") << "another path: " << lines[1];
}

}  // namespace
