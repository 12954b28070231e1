/*
 * Tests how the client hands web addresses to a browser outside itself. OutsideAddress filters and
 * escapes an address, the portal page builders put ids into query strings, and
 * CGlobalModule::OpenUrlOutside starts either the brand browser found in the registry or, off
 * Windows, the desktop's address handler. Each launch also queues a report to unreachable hosts.
 * ReportFiles plants one file per report beforehand and reads a deleted file as a report that was
 * tried. The OutsideBrowser fixture removes the settings file around every test and points the
 * hosts at unreachable addresses.
 */
#include "app/data_folder.h"
#include "app/global_module.h"
#include "app/os_query.h"
#include "base/outside_address.h"
#include "app/portal_pages.h"
#include "base/scoped_handle.h"
#include "base/temp_folder.h"
#include "tests/support/fake_browser_run.h"
#include "tests/app/test_clock.h"
#include "tests/support/test_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

LaunchEnvironment NormalStart() {
    return LaunchEnvironment{L"TovraHavlen.exe", [] { return LocalTime(2017, 5, 12, 9, 30, 5); }};
}

// Which browser report a module queued shows after the module (and its worker
// pool) is gone: requests to the unreachable hosts fail, and a failed report deletes
// the file its answer would have gone to.
class ReportFiles {
public:
    // Writes placeholder content into both report files, so a later absence can only come from a
    // report queued while this object lives.
    ReportFiles() {
        for (const wchar_t* name : {kBrand, kOther}) WriteFileBytes(Path(name), "old");
    }
    // A missing file counts as a report that ran; a file still present means no report of that
    // kind was queued.
    bool BrandReportSent() const { return !PathFileExistsW(Path(kBrand).c_str()); }
    bool OtherReportSent() const { return !PathFileExistsW(Path(kOther).c_str()); }

private:
    static constexpr const wchar_t* kBrand = L"VelmoraBrowser.tmp";
    static constexpr const wchar_t* kOther = L"ElseBrowser.tmp";
    // GetTempFolder's result ends in a backslash (checked in system_test), so the name is appended
    // directly.
    static std::wstring Path(const wchar_t* name) { return GetTempFolder() + name; }
};

class OutsideBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts without a settings file, so run counts and hosts written by an earlier
        // test cannot leak in.
        RemoveSettingsFile();
        UseUnreachableHosts();
    }
    void TearDown() override { RemoveSettingsFile(); }

    // The fake browser beside the test binary. Its name matches what 196 expects the module to
    // build from the registry folder, and other tests copy it under other names and read back each
    // launch with WaitForParameters.
    const std::wstring m_fake = ProgramFolder() + L"VelmoraExplorer.exe";
};

#ifndef _WIN32
// The desktop's handler for addresses, which a copy of the fake browser stands in
// for at the front of PATH while this lives; beside it a program named like
// Windows' browser, which the client must never start there.
class FakeUrlHandler {
public:
    explicit FakeUrlHandler(const std::wstring& fake) {
        const std::wstring folder = MakeTestFolder(L"handler");
        m_strPath = folder + L"xdg-open";
        CopyFileW(fake.c_str(), m_strPath.c_str(), FALSE);
        m_strWindowsName = folder + L"iexplore";
        CopyFileW(fake.c_str(), m_strWindowsName.c_str(), FALSE);
        const char* path = getenv("PATH");
        m_strOldPath = path ? path : "";
        // Z:\ is the root of the Linux file system.
        std::string unixFolder;
        for (const wchar_t c : folder.substr(2))
            unixFolder += c == L'\\' ? '/' : static_cast<char>(c);
        // Prepending puts the fake xdg-open ahead of any real one; the old value is kept so the
        // destructor can put PATH back.
        setenv("PATH", (unixFolder + ":" + m_strOldPath).c_str(), 1);
    }
    // Not copyable, since two copies would each restore PATH when destroyed.
    FakeUrlHandler(const FakeUrlHandler&) = delete;
    FakeUrlHandler& operator=(const FakeUrlHandler&) = delete;
    ~FakeUrlHandler() { setenv("PATH", m_strOldPath.c_str(), 1); }
    const std::wstring& Path() const { return m_strPath; }
    // A .args file beside the iexplore copy is taken as proof that this copy was started.
    bool WindowsNameStarted() const {
        return PathFileExistsW((m_strWindowsName + L".args").c_str());
    }

private:
    std::wstring m_strPath;
    std::wstring m_strWindowsName;
    std::string m_strOldPath;
};
#endif

}  // namespace

// Only http and https, in any letter case, pass. Spaces, quotes, tabs, line breaks and DEL are
// percent-escaped so the address reaches the browser as one argument, e.g. a b becomes a%20b. Any
// other scheme, a bare path, httpx or an empty string gives an empty result.
TEST(OutsideAddress, OpensOnlyHttpAddressesAsOneArgument) {
    const struct {
        const wchar_t* url;
        const wchar_t* expected;
    } cases[] = {
        {L"http://www.velmora.com/bbs.html?gid=1042", L"http://www.velmora.com/bbs.html?gid=1042"},
        {L"HTTPS://h/a b", L"HTTPS://h/a%20b"},
        {L"http://h/\"x\" --flag", L"http://h/%22x%22%20--flag"},
        {L"http://h/a\tb", L"http://h/a%09b"},
        {L"http://h/a\r\nb\x7f", L"http://h/a%0D%0Ab%7F"},
        {L"file:///C:/Windows/system32/calc.exe", L""},
        {L"javascript:alert(1)", L""},
        {L"C:\\Windows\\notepad.exe", L""},
        {L"httpx://h", L""},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(OutsideAddress(c.url), c.expected) << c.url;
}

// With the settings file gone, the addresses are built on the default portal host.
TEST(PortalPages, BuildTheirAddressesOnThePortalHost) {
    RemoveSettingsFile();
    EXPECT_EQ(CustomerServiceUrl(), L"http://www.velmora.com/kefu.html?gid=1042");
    EXPECT_EQ(OfficialSiteUrl(), L"http://www.velmora.com/mrvl.html?frm=tpkv-wd&referer=tpkv");
    EXPECT_EQ(ForumUrl(), L"http://www.velmora.com/bbs.html?gid=1042");
    const struct {
        const wchar_t* serverId;
        const wchar_t* userName;
        const wchar_t* expected;
    } pay[] = {
        {L"", L"", L"http://www.velmora.com/pay.html?gid=1042&sid=&uid="},
        {L"", L"bob", L"http://www.velmora.com/pay.html?gid=1042&sid=&uid=bob"},
        {L"12", L"bob", L"http://www.velmora.com/pay.html?gid=1042&sid=12&uid=bob"},
        {L"12", L"a b\r\n#", L"http://www.velmora.com/pay.html?gid=1042&sid=12&uid=a%20b%23"},
    };
    // User names are escaped for the query: in the last case the space becomes %20, # becomes %23,
    // and the CR LF pair is dropped rather than escaped.
    for (const auto& p : pay) EXPECT_EQ(PayUrl(p.serverId, p.userName), p.expected);
    // A fresh module has no server or user yet, so its pay address carries an empty sid and uid.
    const CGlobalModule module(NormalStart());
    EXPECT_EQ(module.GetPayUrl(), L"http://www.velmora.com/pay.html?gid=1042&sid=&uid=");
    RemoveSettingsFile();
}

TEST_F(OutsideBrowser, TheBrandBrowserFromTheRegistryGetsThePageAndItsReport) {
    // On a 64-bit system the key goes under Wow6432Node, on a 32-bit one straight under SOFTWARE,
    // each written with the matching registry view flag.
    const bool is64 = GetOsBits() == 64;
    const wchar_t* keyName =
        is64 ? L"SOFTWARE\\Wow6432Node\\VelmoraExplorer" : L"SOFTWARE\\VelmoraExplorer";
    const REGSAM view = is64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    {
        ScopedKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyName, 0, nullptr, 0, KEY_WRITE | view,
                                  nullptr, key.receive(), nullptr),
                  ERROR_SUCCESS);
        // ProgramFolder ends in a separator, which is cut so the stored Path is the bare folder;
        // the module must then arrive at m_fake from it, as 196 checks.
        const std::wstring folder = ProgramFolder().substr(0, ProgramFolder().size() - 1);
        // The byte count includes the terminating null character.
        RegSetValueExW(key.get(), L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    }
    // Planted before the module starts, so any report it queues can delete its file.
    const ReportFiles reports;
    {
        CGlobalModule module(NormalStart());
        // The key is removed right after construction, so the browser path was already read, and
        // no later test finds the key.
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, keyName, view, 0);
        ASSERT_EQ(module.Config().brandBrowserPath, m_fake);
        // The space in the query must reach the browser as %20, and GetOutsideUrl keeps the
        // escaped address that was launched.
        module.OpenUrlOutside(L"http://www.velmora.com/kefu.html?gid=1042&q=a b");
        EXPECT_EQ(WaitForParameters(m_fake), "http://www.velmora.com/kefu.html?gid=1042&q=a%20b");
        EXPECT_EQ(module.GetOutsideUrl(), L"http://www.velmora.com/kefu.html?gid=1042&q=a%20b");
        // A report still queued when the client ends is dropped: let it be answered.
        EXPECT_TRUE(module.Downloads()->WaitUntilIdle(60000));
    }
    // Only the brand browser's report ran, leaving the other browser's file in place.
    EXPECT_TRUE(reports.BrandReportSent());
    EXPECT_FALSE(reports.OtherReportSent());
}

#ifndef _WIN32
// Internet Explorer is nowhere here: the address goes to the system's handler.
TEST_F(OutsideBrowser, WithoutTheBrandBrowserTheSystemsHandlerGetsThePage) {
    const FakeUrlHandler handler(m_fake);
    // Both an empty path and a path to a missing program count as having no brand browser.
    for (const wchar_t* browserPath : {L"", L"Z:\\nowhere\\VelmoraExplorer.exe"}) {
        const ReportFiles reports;
        {
            CGlobalModule module(NormalStart());
            module.UseBrandBrowser(browserPath);
            module.OpenUrlOutside(L"http://www.velmora.com/bbs.html?gid=1042");
            EXPECT_EQ(WaitForParameters(handler.Path()),
                      "http://www.velmora.com/bbs.html?gid=1042");
            // Even with an iexplore on PATH, the address must go to xdg-open only.
            EXPECT_FALSE(handler.WindowsNameStarted());
            EXPECT_TRUE(module.Downloads()->WaitUntilIdle(60000));
        }
        // Opening through the handler queues the other-browser report and not the brand one.
        EXPECT_TRUE(reports.OtherReportSent()) << browserPath;
        EXPECT_FALSE(reports.BrandReportSent()) << browserPath;
    }
}
#endif

TEST_F(OutsideBrowser, AddressesThatAreNotWebPagesAreDropped) {
    const ReportFiles reports;
    {
        CGlobalModule module(NormalStart());
        module.UseBrandBrowser(m_fake);
        // Each address fails OutsideAddress, so nothing is started and no report is queued, which
        // the two files left in place at the end show.
        for (const wchar_t* url : {L"file:///C:/x.exe", L"javascript:void(0)", L""}) {
            module.OpenUrlOutside(url);
        }
        EXPECT_EQ(module.GetOutsideUrl(), L"");
    }
    EXPECT_FALSE(reports.BrandReportSent());
    EXPECT_FALSE(reports.OtherReportSent());
}

TEST_F(OutsideBrowser, VoveRezivedStartsOnlyWhenItIsInTheDataFolder) {
    const std::wstring program = GetDataFolder() + L"voveRezived.exe";
    DeleteFileW(program.c_str());
    const CGlobalModule module(NormalStart());
    module.RunVoveRezived();  // absent: nothing happens
    // A copy of the fake under the name the module looks for in the data folder; 249 expects it
    // started with no parameters.
    ASSERT_TRUE(CopyFileW(m_fake.c_str(), program.c_str(), FALSE));
    module.RunVoveRezived();
    EXPECT_EQ(WaitForParameters(program), "");
    // Removed again so later tests see the program absent.
    DeleteFileW(program.c_str());
}
