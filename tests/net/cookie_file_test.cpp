// The cookie store of a process that shows no page: the browser engine's file,
// which this layer reads and never writes, under the cookies this process's
// answers set. The engine's cookies go with this layer's requests, a failed read
// loses none of them, and the engine's rules hold for every cookie.
#include "base/platform.h"
#include "tests/support/portal_run.h"

#include <port/web_storage.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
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

// Sends a GET for `object` to the portal and returns its log line.
std::string SendAndLog(const std::string& object, bool* ok, const wchar_t* host = L"127.0.0.1") {
    const std::string mark = portal_run::NewMark();
    *ok = portal_run::ClientGet(host, object + "?m=" + mark);
    const auto lines = portal_run::LogLinesWith(mark);
    return lines.size() == 1 ? lines[0] : std::string();
}

// Lines as the engine writes them: 8 fields, HttpOnly marked, Secure, SameSite.
const char* const kEngineLines[] = {
    "#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tsession_id\tabc123\tLax",
    "127.0.0.1\tFALSE\t/\tTRUE\t4102444800\tsecure_only\ts1\tStrict",
    ".example.test\tTRUE\t/\tFALSE\t4102444800\twide\tw1\tNone",
    "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tplain\tp1\tNone",
    "localhost\tFALSE\t/\tFALSE\t4102444800\treplaced\tr1\tNone",
    "127.0.0.1\tFALSE\t/\tFALSE\t1000\texpired\tgone\tNone",
    // An empty path is the root's.
    "127.0.0.1\tFALSE\t\tFALSE\t4102444800\tno_path\tn1\tLax",
    "a line this layer cannot read",
};

std::string EngineStore() {
    std::string text = "# HTTP Cookie File\n";
    for (const char* line : kEngineLines) text += std::string(line) + "\n";
    return text;
}

// The cookies stored in this process, as InternetGetCookieW gives them for `url`.
std::string Sent(const wchar_t* url) {
    WCHAR text[8192] = {};
    DWORD size = 8192;
    if (!InternetGetCookieW(url, nullptr, text, &size)) return std::string();
    const std::wstring wide(text);
    return std::string(wide.begin(), wide.end());
}

// The engine alone writes its file: what this process is given goes with its
// own requests, and the file stays byte for byte as the engine left it.
TEST(CookieFile, ThisLayerNeverWritesTheEnginesFile) {
    WriteStore(EngineStore());
    ASSERT_TRUE(InternetSetCookieW(L"https://client.test/", L"ours",
                                   L"v; path=/; Secure; HttpOnly; SameSite=Strict; "
                                   L"expires=Fri, 01 Jan 2100 00:00:00 GMT"));
    ASSERT_TRUE(InternetSetCookieW(L"http://localhost/", L"replaced", L"r2"));
    EXPECT_EQ(ReadStore(), EngineStore());
    EXPECT_EQ(Sent(L"https://client.test/"), "ours=v");
    // Replacing one of the engine's cookies: the request sends the new value only.
    bool ok = false;
    const std::string cookie =
        portal_run::JsonValue(SendAndLog("/any/page", &ok, L"localhost"), "Cookie");
    ASSERT_TRUE(ok);
    EXPECT_EQ(cookie, "replaced=r2");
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
    EXPECT_EQ(Sent(L"http://spill.test/x/"), "");
    EXPECT_EQ(ReadStore(), EngineStore());
}

// The file the engine is replacing, a FIFO or a folder in its place: the
// requests go on with the cookies last read, and nothing waits for a writer.
TEST(CookieFile, AFailedReadKeepsTheCookiesLastRead) {
    WriteStore(EngineStore());
    bool ok = false;
    ASSERT_NE(portal_run::JsonValue(SendAndLog("/any/page", &ok), "Cookie").find("session_id="),
              std::string::npos);
    const std::string path = port::CookieFilePath();
    for (const char* what : {"fifo", "folder"}) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(path);
        if (std::string(what) == "fifo") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        const std::string cookie = portal_run::JsonValue(SendAndLog("/any/page", &ok), "Cookie");
        ASSERT_TRUE(ok);
        EXPECT_NE(cookie.find("session_id=abc123"), std::string::npos) << cookie;
        EXPECT_NE(cookie.find("no_path=n1"), std::string::npos) << cookie;
    }
    std::filesystem::remove_all(path);
}

// The engine's rules, for cookies given through InternetSetCookieW and those an
// answer sets alike (both go through one reading of the cookie data).
TEST(CookieStore, TheEnginesRulesHoldForEveryCookie) {
    const std::wstring big(4096 - 3, L'x');  // "big" and this: 4 KiB
    const struct {
        const char* what;
        const wchar_t* url;
        std::wstring data;
        bool taken;
        const wchar_t* sentTo;  // where it then goes, or nothing at all
        const char* sent;
    } cases[] = {
        {"a public suffix as domain", L"http://www.example.co.uk/", L"a=1; Domain=co.uk", false,
         L"http://other.co.uk/", ""},
        {"a public suffix as host", L"http://co.uk/", L"a=1", false, L"http://co.uk/", ""},
        {"the site's own domain", L"http://www.example.co.uk/", L"b=2; Domain=.example.co.uk", true,
         L"http://shop.example.co.uk/", "b=2"},
        {"a domain that is not the host's", L"http://a.rules.test/", L"c=3; Domain=b.rules.test",
         false, L"http://b.rules.test/", ""},
        {"Secure from plain http", L"http://secure.rules.test/", L"s=1; Secure", false,
         L"https://secure.rules.test/", ""},
        {"Secure from https", L"https://secure.rules.test/", L"s=2; Secure", true,
         L"https://secure.rules.test/", "s=2"},
        {"plain http never overwrites it", L"http://secure.rules.test/", L"s=3", false,
         L"https://secure.rules.test/", "s=2"},
        {"4 KiB", L"http://size.rules.test/", L"big=" + big, true, nullptr, nullptr},
        {"a byte more", L"http://size.rules.test/", L"big=" + big + L"y", false, nullptr, nullptr},
        {"a Max-Age past any clock", L"http://age.rules.test/",
         L"m=1; Max-Age=99999999999999999999999999", true, L"http://age.rules.test/", "m=1"},
        {"Max-Age wins over Expires", L"http://age.rules.test/",
         L"m=2; Max-Age=600; Expires=Thu, 01 Jan 1970 00:00:01 GMT", true,
         L"http://age.rules.test/", "m=2"},
        {"Max-Age 0 removes it", L"http://age.rules.test/", L"m=3; Max-Age=0", true,
         L"http://age.rules.test/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InternetSetCookieW(c.url, nullptr, c.data.c_str()) != FALSE, c.taken);
        if (c.sentTo != nullptr) {
            EXPECT_EQ(Sent(c.sentTo), c.sent);
        }
    }
    EXPECT_EQ(Sent(L"http://size.rules.test/").size(), std::string("big=").size() + 4093);
}

TEST(CookieStore, ADomainTakesNoMoreThanItsCap) {
    for (int i = 0; i < 150; ++i) {
        const std::wstring data = L"n" + std::to_wstring(i) + L"=1";
        ASSERT_TRUE(InternetSetCookieW(L"http://cap.rules.test/", nullptr, data.c_str())) << i;
    }
    EXPECT_FALSE(InternetSetCookieW(L"http://cap.rules.test/", nullptr, L"one_more=1"));
    // Replacing one is no new one.
    EXPECT_TRUE(InternetSetCookieW(L"http://cap.rules.test/", nullptr, L"n7=2"));
    const std::string sent = Sent(L"http://cap.rules.test/");
    EXPECT_NE(sent.find("n7=2"), std::string::npos);
    EXPECT_EQ(sent.find("one_more"), std::string::npos);
    // Another host has a cap of its own.
    EXPECT_TRUE(InternetSetCookieW(L"http://other.rules.test/", nullptr, L"one_more=1"));
}

// Without a home folder there is no cookie file (nor cache): nothing of the
// player's goes to /tmp, where everyone may look.
TEST(CookieStore, WithoutAHomeFolderNothingIsKeptOnDisk) {
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    const std::string data = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    const std::string cache = getenv("XDG_CACHE_HOME") ? getenv("XDG_CACHE_HOME") : "";
    unsetenv("HOME");
    unsetenv("XDG_CACHE_HOME");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(port::CookieFilePath(), "");
    EXPECT_EQ(port::WebCacheFolder(), "");
    // Requests still work, with the cookies of this process.
    EXPECT_TRUE(InternetSetCookieW(L"http://nohome.rules.test/", nullptr, L"k=1"));
    EXPECT_EQ(Sent(L"http://nohome.rules.test/"), "k=1");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    if (!cache.empty()) setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    EXPECT_NE(port::CookieFilePath(), "");
}

TEST(CookieFile, TheEnginesCookiesGoWithThisLayersRequests) {
    WriteStore(EngineStore());
    bool ok = false;
    const std::string line = SendAndLog("/any/page", &ok);
    ASSERT_TRUE(ok);
    const std::string cookie = portal_run::JsonValue(line, "Cookie");
    EXPECT_NE(cookie.find("session_id=abc123"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("plain=p1"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("no_path=n1"), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("secure_only"), std::string::npos) << "not over plain http: " << cookie;
    EXPECT_EQ(cookie.find("expired"), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("wide"), std::string::npos) << "another domain: " << cookie;
}

}  // namespace
