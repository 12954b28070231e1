// The cookie file this layer shares with the browser engine: the engine's lines,
// flags and fields survive this layer's writes, its cookies go with this layer's
// requests, and writers in several processes lose nothing.
#include "base/platform.h"
#include "tests/support/portal_run.h"

#include <port/web_storage.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadStore() {
    std::ifstream in(port::CookieFilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteStore(const std::string& text) {
    std::filesystem::create_directories(
        std::filesystem::path(port::CookieFilePath()).parent_path());
    std::ofstream(port::CookieFilePath(), std::ios::trunc) << text;
}

bool HasLine(const std::string& store, const std::string& line) {
    return ("\n" + store).find("\n" + line + "\n") != std::string::npos;
}

// Sends a GET for `object` to the portal and returns its log line.
std::string SendAndLog(const std::string& object, bool* ok) {
    const std::string mark = portal_run::NewMark();
    *ok = portal_run::ClientGet(L"127.0.0.1", object + "?m=" + mark);
    const auto lines = portal_run::LogLinesWith(mark);
    return lines.size() == 1 ? lines[0] : std::string();
}

// Lines as the engine writes them: 8 fields, HttpOnly marked, Secure, SameSite.
const char* const kEngineLines[] = {
    "#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tsession_id\tabc123\tLax",
    "127.0.0.1\tFALSE\t/\tTRUE\t4102444800\tsecure_only\ts1\tStrict",
    ".example.test\tTRUE\t/\tFALSE\t4102444800\twide\tw1\tNone",
    "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tplain\tp1\tNone",
    "127.0.0.1\tFALSE\t/\tFALSE\t1000\texpired\tgone\tNone",
    "a line this layer cannot read",
};

std::string EngineStore() {
    std::string text = "# HTTP Cookie File\n";
    for (const char* line : kEngineLines) text += std::string(line) + "\n";
    return text;
}

TEST(CookieFile, TheEnginesLinesSurviveAWriteOfThisLayer) {
    WriteStore(EngineStore());
    ASSERT_TRUE(InternetSetCookieW(L"http://client.test/", L"ours",
                                   L"v; path=/; Secure; HttpOnly; SameSite=Strict; "
                                   L"expires=Fri, 01 Jan 2100 00:00:00 GMT"));
    const std::string store = ReadStore();
    for (const char* line : kEngineLines)
        EXPECT_TRUE(HasLine(store, line)) << line << "\n" << store;
    EXPECT_TRUE(
        HasLine(store, "#HttpOnly_client.test\tFALSE\t/\tTRUE\t4102444800\tours\tv\tStrict"))
        << store;
    // Replacing a cookie keeps one line of it.
    ASSERT_TRUE(InternetSetCookieW(L"http://127.0.0.1/", L"plain", L"p2"));
    const std::string again = ReadStore();
    EXPECT_EQ(again.find("\tplain\tp1\t"), std::string::npos) << again;
    EXPECT_NE(again.find("\tplain\tp2\t"), std::string::npos) << again;
    EXPECT_TRUE(HasLine(again, kEngineLines[0])) << again;
}

TEST(CookieFile, AFieldThatWouldSpillIntoAnotherIsRefused) {
    WriteStore(EngineStore());
    const struct {
        const wchar_t* name;
        const wchar_t* data;
    } cases[] = {
        {L"tab", L"a\tb"},
        {L"tab in the path", L"v; path=/x\ty"},
        {L"a\tname", L"v"},
        {L"bell",
         L"a\x07"
         L"b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_FALSE(InternetSetCookieW(L"http://spill.test/", c.name, c.data));
    }
    const std::string store = ReadStore();
    EXPECT_EQ(store.find("spill.test"), std::string::npos) << store;
    for (const char* line : kEngineLines) EXPECT_TRUE(HasLine(store, line)) << line;
}

TEST(CookieFile, TheEnginesCookiesGoWithThisLayersRequests) {
    WriteStore(EngineStore());
    bool ok = false;
    const std::string line = SendAndLog("/any/page", &ok);
    ASSERT_TRUE(ok);
    const std::string cookie = portal_run::JsonValue(line, "Cookie");
    EXPECT_NE(cookie.find("session_id=abc123"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("plain=p1"), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("secure_only"), std::string::npos) << "not over plain http: " << cookie;
    EXPECT_EQ(cookie.find("expired"), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("wide"), std::string::npos) << "another domain: " << cookie;
}

TEST(CookieFile, WritersInSeveralProcessesLoseNothing) {
    WriteStore(EngineStore());
    constexpr int kWriters = 4;
    constexpr int kEach = 15;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool all = true;
            for (int i = 0; i < kEach; ++i) {
                const std::wstring name = L"w" + std::to_wstring(w) + L"n" + std::to_wstring(i);
                all = InternetSetCookieW(L"http://writers.test/", name.c_str(), L"1") && all;
            }
            _exit(all ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string store = ReadStore();
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kEach; ++i) {
            const std::string name = "w" + std::to_string(w) + "n" + std::to_string(i);
            EXPECT_NE(store.find("\t" + name + "\t1\t"), std::string::npos) << name;
        }
    }
    for (const char* line : kEngineLines) EXPECT_TRUE(HasLine(store, line)) << line;
}

}  // namespace
