// The usage reports against the demo portal's statistics hosts: each arrives with
// its exact query, its answer lands in the temp folder, and the statistics host
// reads the install time back as it was written.
#include "app/global_module.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "base/temp_folder.h"
#include "net/download_manager.h"
#include "tests/app/test_clock.h"
#include "tests/support/test_folders.h"
#include "tests/net/portal_hosts.h"
#include "tests/net/test_files.h"
#include "tests/support/portal_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// A fresh settings file whose hosts are the portal; the channel code is a mark no
// other request of this run carries, so the test finds its own reports.
class StatReports : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveSettingsFile();
        PointHostsAtPortal();
        m_mark = portal_run::NewMark();
        IniWriteString(SECTION_COMMON, KEY_UID, Wide(m_mark));
    }
    void TearDown() override { RemoveSettingsFile(); }

    // Waits until every queued report has been answered.
    static void Drain(CGlobalModule& module) {
        ASSERT_TRUE(module.Downloads()->WaitUntilIdle(60000));
    }

    std::vector<std::string> Reports() const { return portal_run::LogLinesWith(m_mark); }

    std::string m_mark;
};

const UnixSeconds kInstalled = LocalTime(2026, 3, 14, 9, 26, 53);

}  // namespace

TEST_F(StatReports, PsGifReportsCarryTheirExactFields) {
    const struct {
        const char* name;
        const wchar_t* commandLine;
        UnixSeconds now;  // the install time is recorded at kInstalled
        int installType;
        const char* kind;    // "install", "active", "uninstall"
        const char* middle;  // what comes between "e6" and "e8"
        const char* at;
        const wchar_t* file;
    } cases[] = {
        {"install", L"x.exe /setupsucc", kInstalled, 0, "install", "", "2", L"InstallStat.tmp"},
        {"install of type 1", L"x.exe /setupsucc", kInstalled, 1, "install", "", "3",
         L"InstallStat.tmp"},
        {"activation", L"x.exe", kInstalled, 0, "active", "", "5", L"ActiveStat.tmp"},
        {"activation of an autorun", L"x.exe /autorun", kInstalled, 0, "active", "", "4",
         L"ActiveStat.tmp"},
        {"uninstall on the day of install", L"x.exe /uninstallsucc", kInstalled + 3600, 0,
         "uninstall", "&e7=1", "6", L"UninstallStat.tmp"},
        {"uninstall a day later", L"x.exe /uninstallsucc", kInstalled + 86400, 0, "uninstall",
         "&e7=2", "6", L"UninstallStat.tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        IniWriteString(SECTION_INSTALL, KEY_INSTALLTIME, L"2026-03-14 09:26:53");
        IniWriteString(SECTION_INSTALL, KEY_INSTALLTYPE, std::to_wstring(c.installType));
        const std::wstring answer = GetTempFolder() + c.file;
        DeleteFileW(answer.c_str());
        const UnixSeconds now = c.now;
        CGlobalModule module(LaunchEnvironment{c.commandLine, [now] { return now; }});
        const std::string kind = c.kind;
        if (kind == "install") {
            EXPECT_TRUE(module.Reports().SendInstallReport([] {}));
        } else if (kind == "uninstall") {
            EXPECT_TRUE(module.Reports().SendUninstallReport([] {}));
        } else {
            module.Reports().SendActiveReport();
        }
        Drain(module);

        const StatContext& context = module.Reports().Context();
        ASSERT_EQ(context.strGuid.size(), 32u);
        ASSERT_EQ(context.hwHash.size(), 32u);
        const std::string expected =
            "id=2&gid=1042&e1=wd&e2=tovrahub&e3=" + m_mark + "&e4=" + Narrow(context.strGuid) +
            "&e5=" + Narrow(context.hwHash) + "&e6=" + (context.bNetCafe ? "1" : "2") + c.middle +
            "&e8=3000&e9=2026-03-14%2009:26:53&at=" + c.at;
        const std::vector<std::string> lines = Reports();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(portal_run::JsonValue(lines[0], "path"), "/ps.gif");
        EXPECT_EQ(portal_run::JsonValue(lines[0], "raw_query"), expected);
        // The blank went out escaped and the host reads the time back as written.
        EXPECT_EQ(portal_run::JsonValue(lines[0], "e9"), "2026-03-14 09:26:53");
        std::string body;
        ASSERT_TRUE(ReadWholeFile(answer, &body));
        EXPECT_EQ(body.compare(0, 6, "GIF89a"), 0);
        TearDown();
    }
}

TEST_F(StatReports, ActivationIsReportedOncePerProcess) {
    CGlobalModule module(LaunchEnvironment{L"x.exe", [] { return kInstalled; }});
    module.Reports().SendActiveReport();
    module.Reports().SendActiveReport();
    Drain(module);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_TRUE(module.Reports().ActiveSent());
}

TEST_F(StatReports, FirstReportRecordsTheIdentityLaterOnesSendTheSame) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        CGlobalModule module(LaunchEnvironment{L"x.exe", [run] { return kInstalled + run; }});
        module.Reports().SendActiveReport();
        Drain(module);
        const std::wstring guid = IniReadString(SECTION_INSTALL, KEY_GUID, L"");
        EXPECT_EQ(guid, module.Reports().Context().strGuid);
        EXPECT_EQ(IniReadString(SECTION_INSTALL, KEY_INSTALLTIME, L""),
                  module.Reports().Context().strInstallTime);
        if (run == 0) first = Narrow(guid);
    }
    const std::vector<std::string> lines = Reports();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(portal_run::JsonValue(lines[0], "e4"), first);
    EXPECT_EQ(portal_run::JsonValue(lines[1], "e4"), first);
    EXPECT_EQ(portal_run::JsonValue(lines[0], "e9"), portal_run::JsonValue(lines[1], "e9"));
}

TEST_F(StatReports, OutsidePageReportsCarryTheEncodedAddress) {
    const struct {
        bool brandBrowser;
        const char* path;
        const wchar_t* file;
    } cases[] = {
        {true, "/web/ajax70", L"VelmoraBrowser.tmp"},
        {false, "/web/ajax71", L"ElseBrowser.tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::wstring answer = GetTempFolder() + c.file;
        DeleteFileW(answer.c_str());
        CGlobalModule module(LaunchEnvironment{L"x.exe", [] { return kInstalled; }});
        const std::string page = "http://127.0.0.1:1/pay?a=1&m=" + m_mark;
        module.Reports().SendBrowserReport(Wide(page), c.brandBrowser);
        Drain(module);
        const std::vector<std::string> lines = portal_run::LogLinesWith(m_mark);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(portal_run::JsonValue(lines[0], "path"), c.path);
        EXPECT_EQ(portal_run::JsonValue(lines[0], "raw_query"),
                  "uId2=MRVLHAVLEN&r=http%3a%2f%2f127%2e0%2e0%2e1%3a1%2fpay%3fa%3d1%26m%3d" +
                      m_mark + "&lO=tovragame");
        EXPECT_EQ(portal_run::JsonValue(lines[0], "r"), page);
        // The brand-browser report's cookie is the adapter hash's first 28
        // characters, and it carries the page as Referer.
        if (c.brandBrowser) {
            EXPECT_NE(lines[0].find("\"Referer\":\"" + page + "\""), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(Narrow(module.Reports().Context().macHash.substr(0, 28))),
                      std::string::npos)
                << lines[0];
        } else {
            EXPECT_EQ(lines[0].find("Referer"), std::string::npos) << lines[0];
        }
        std::string body;
        EXPECT_TRUE(ReadWholeFile(answer, &body));
        m_mark = portal_run::NewMark();
    }
}

// The cookies this process holds for `url`, as the system gives them to a request.
std::wstring CookiesFor(const std::wstring& url) {
    wchar_t text[2048] = {};
    DWORD size = sizeof(text) / sizeof(text[0]);
    if (!InternetGetCookieW(url.c_str(), nullptr, text, &size)) return std::wstring();
    return text;
}

// The machine hash goes as a cookie only to pages of the portal's own hosts: a
// third-party site opened outside gets the Referer and nothing else.
TEST_F(StatReports, TheIdentityCookieIsSetOnlyForThePortalsOwnPages) {
    CGlobalModule module(LaunchEnvironment{L"x.exe", [] { return kInstalled; }});
    const std::wstring hash = module.Reports().Context().macHash.substr(0, 28);
    ASSERT_FALSE(hash.empty());
    const std::wstring foreign = L"http://third-party.invalid/pay?m=" + Wide(m_mark);
    module.Reports().SendBrowserReport(foreign, true);
    Drain(module);
    EXPECT_EQ(CookiesFor(foreign).find(hash), std::wstring::npos) << CookiesFor(foreign);
    const std::wstring own = Wide("http://127.0.0.1:1/pay?m=" + m_mark);
    module.Reports().SendBrowserReport(own, true);
    Drain(module);
    EXPECT_NE(CookiesFor(own).find(hash), std::wstring::npos) << CookiesFor(own);
}

// Each brand-browser report carries the page it reports, whatever was opened
// before it, and a page's address cannot end the header line or add one.
TEST_F(StatReports, EachBrandBrowserReportCarriesItsOwnPageAsReferer) {
    CGlobalModule module(LaunchEnvironment{L"x.exe", [] { return kInstalled; }});
    const std::string first = "http://127.0.0.1:1/a?b=x y\r\nX-Injected: 1&m=" + m_mark;
    const std::string second = "http://127.0.0.1:1/b?m=" + m_mark;
    module.Reports().SendBrowserReport(Wide(first), true);
    Drain(module);
    module.Reports().SendBrowserReport(Wide(second), true);
    Drain(module);
    const std::vector<std::string> lines = Reports();
    ASSERT_EQ(lines.size(), 2u);
    // (The portal's server library logs header values with their escapes decoded.)
    EXPECT_EQ(portal_run::JsonValue(lines[0], "Referer"),
              "http://127.0.0.1:1/a?b=x yX-Injected: 1&m=" + m_mark);
    EXPECT_EQ(lines[0].find("\"X-Injected\""), std::string::npos) << lines[0];
    EXPECT_EQ(portal_run::JsonValue(lines[1], "Referer"), second);
}
