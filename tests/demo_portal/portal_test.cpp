// The demo portal as any HTTP client sees it: the routes answer as documented
// and every request lands in the log with its decoded and raw query, headers and
// cookies.
#include "tests/support/portal_run.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// What one request returned. Tests compare `announced` with the body's size to learn whether the
// whole body came.
struct Answer {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    curl_off_t announced = -1;  // Content-Length, -1 when absent
};

// libcurl calls this once per received chunk and appends it to the string given as
// CURLOPT_WRITEDATA. It reports every byte as taken, since a smaller count would make libcurl
// abort with a write error.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// A fresh handle per call. Up to 5 redirects are followed, so a loop ends in
// CURLE_TOO_MANY_REDIRECTS with the last 302 as its status. The time-out covers the whole
// transfer, body included.
Answer Get(const std::string& path, const char* cookie = nullptr, long timeoutMs = 20000) {
    Answer answer;
    CURL* curl = curl_easy_init();
    const std::string url = portal_run::Url(path);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // An empty proxy string turns off any proxy from the environment, so requests reach the local
    // portal directly.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    if (cookie) curl_easy_setopt(curl, CURLOPT_COOKIE, cookie);
    answer.code = curl_easy_perform(curl);
    // These are read even when the transfer failed. A connection reset before any reply leaves
    // status 0 and length -1.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &answer.announced);
    curl_easy_cleanup(curl);
    return answer;
}

// Byte i must equal i mod 251: byte 251 is 0 again and byte 252 is 1. An empty body passes, and so
// does any prefix, which makes truncated bodies checkable.
bool IsPattern(const std::string& body) {
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != static_cast<char>(i % 251)) return false;
    }
    return true;
}

// A port of 0 or less means the portal never started. This test says so plainly, where the others
// would only fail on their requests.
TEST(Portal, FixtureIsRunning) {
    ASSERT_GT(portal_run::Port(), 0) << "TH_PORTAL_DIR not set up";
}

TEST(Portal, StatisticsReportIsRecordedWithDecodedAndRawQuery) {
    // A fresh mark per request picks out this request's line in the shared log, so exactly one
    // line must match.
    const std::string mark = portal_run::NewMark();
    // %20 and %26 check both forms: `raw_query` must keep them as sent, while `e9` decodes to a
    // space and `r` to "a&b", the escaped ampersand not splitting a field.
    const std::string query = "id=2&gid=1042&e9=2026-12-12%2013:00:00&r=a%26b&mark=" + mark;
    // "abc123" has no `=`, so it is logged under an empty cookie name.
    const Answer answer = Get("/ps.gif?" + query, "abc123; k=v");
    EXPECT_EQ(answer.code, CURLE_OK);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.substr(0, 6), "GIF89a");
    EXPECT_EQ(answer.announced, static_cast<curl_off_t>(answer.body.size()));

    const auto lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(portal_run::JsonValue(line, "method"), "GET");
    EXPECT_EQ(portal_run::JsonValue(line, "path"), "/ps.gif");
    EXPECT_EQ(portal_run::JsonValue(line, "raw_query"), query);
    EXPECT_EQ(portal_run::JsonValue(line, "e9"), "2026-12-12 13:00:00");
    EXPECT_EQ(portal_run::JsonValue(line, "r"), "a&b");
    EXPECT_NE(line.find("\"cookies\":{\"\":\"abc123\",\"k\":\"v\"}"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Cookie\":\"abc123; k=v\""), std::string::npos) << line;
}

TEST(Portal, OutsidePageReportsAnswerAndAreRecorded) {
    for (const char* path : {"/web/ajax70", "/web/ajax71"}) {
        const std::string mark = portal_run::NewMark();
        const Answer answer =
            Get(std::string(path) + "?uId2=ABCDEFGHIJ&r=x&lO=tovragame&m=" + mark);
        EXPECT_EQ(answer.status, 200) << path;
        const auto lines = portal_run::LogLinesWith(mark);
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_EQ(portal_run::JsonValue(lines[0], "path"), path);
        EXPECT_EQ(portal_run::JsonValue(lines[0], "lO"), "tovragame");
    }
}

TEST(Portal, VersionFileNamesTheConfiguredVersion) {
    const Answer answer = Get("/Velmora/mrvl/official/app.ini");
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("[version]"), std::string::npos);
    EXPECT_NE(answer.body.find("currentversion=3.0.0.1"), std::string::npos) << answer.body;
    EXPECT_NE(answer.body.find("upgraderange="), std::string::npos);
    EXPECT_EQ(answer.announced, static_cast<curl_off_t>(answer.body.size()));
}

TEST(Portal, RoutesAnswerAsDocumented) {
    const struct {
        const char* path;
        CURLcode code;
        long status;
        size_t bytes;
        bool announced;
        long timeoutMs;
    } cases[] = {
        {"/big/1000", CURLE_OK, 200, 1000, true, 20000},
        {"/big/0", CURLE_OK, 200, 0, true, 20000},
        {"/big/64K", CURLE_OK, 200, 65536, true, 20000},
        {"/fault/truncated?length=1000&sent=100", CURLE_PARTIAL_FILE, 200, 100, true, 20000},
        {"/fault/no-length?length=5000", CURLE_OK, 200, 5000, false, 20000},
        {"/fault/reset", CURLE_RECV_ERROR, 0, 0, false, 20000},
        {"/fault/reset-body?length=1000&sent=100", CURLE_RECV_ERROR, 200, 100, true, 20000},
        {"/fault/slow?length=10&interval_ms=3000", CURLE_OPERATION_TIMEDOUT, 200, 0, true, 1000},
        {"/fault/redirect-loop", CURLE_TOO_MANY_REDIRECTS, 302, 0, true, 20000},
        {"/fault/redirect?to=/big/10", CURLE_OK, 200, 10, true, 20000},
        {"/fault/status/404", CURLE_OK, 404, 11, true, 20000},
        {"/fault/status/500", CURLE_OK, 500, 11, true, 20000},
        {"/no/such/page", CURLE_OK, 404, 0, true, 20000},
    };
    // "/fault/slow" with a 1000 ms time-out fails before its first 3000 ms pause ends. Its status
    // is still 200, because the headers have already come.
    for (const auto& c : cases) {
        const Answer answer = Get(c.path, nullptr, c.timeoutMs);
        EXPECT_EQ(answer.code, c.code) << c.path << ": " << curl_easy_strerror(answer.code);
        EXPECT_EQ(answer.status, c.status) << c.path;
        EXPECT_EQ(answer.body.size(), c.bytes) << c.path;
        EXPECT_EQ(answer.announced >= 0, c.announced) << c.path;
        // Only bodies with status 200 are checked against the pattern, partial ones included. The
        // 11-byte bodies of 404 and 500 are not.
        if (c.status == 200) {
            EXPECT_TRUE(IsPattern(answer.body)) << c.path;
        }
    }
}

TEST(Portal, UnknownRequestsAreRecordedToo) {
    const std::string mark = portal_run::NewMark();
    // A path with no route still answers 404 and still gets its line in the log.
    EXPECT_EQ(Get("/elsewhere?m=" + mark).status, 404);
    EXPECT_EQ(portal_run::LogLinesWith(mark).size(), 1u);
}

}  // namespace
