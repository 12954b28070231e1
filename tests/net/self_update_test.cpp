// The self-update end to end against the demo portal on the headless desktop:
// the version file is fetched by the worker pool and evaluated, the prompt is
// answered from the test, the installer is downloaded, its seal checked and it is
// started with the silent-upgrade switches; the client then closes. Versions not
// newer or out of range change nothing; a rejected installer brings the login
// screen back and is never started.
#include "app/data_folder.h"
#include "app/global_module.h"
#include "app/os_query.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/update_route.h"
#include "app/window_class.h"
#include "net/download_manager.h"
#include "net/update/installer_launch.h"
#include "net/update/installer_seal.h"
#include "net/update/sha256_digest.h"
#include "tests/support/test_folders.h"
#include "tests/net/portal_hosts.h"
#include "tests/net/test_files.h"
#include "tests/support/portal_run.h"

#include "port/gdi/surface.h"

#include <port/test/elevation.h>
#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/types.h>
#include <thread>

namespace {

constexpr int kBoundMs = 60000;

constexpr char kGenuineInstaller[] =
    "#!/bin/sh\nprintf 'genuine\\n' >\"${TH_INSTALLER_RECORD:-$0.started}\"\n";

enum class Transport { Plain, Tls, TlsUntrusted };

// A CA store without the test CA that signed the portal's certificate.
const char* OtherCa() {
    const char* other = std::getenv("TH_OTHER_CA");
    EXPECT_NE(other, nullptr);
    return other ? other : "/nonexistent";
}

// The peak resident memory of this process so far.
long PeakMemoryKiB() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    long peak = 0;
    while (std::fgets(line, sizeof(line), status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
    }
    std::fclose(status);
    return peak;
}

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// The Unix path of a path on drive Z:, which stands for "/".
std::string UnixPath(const std::wstring& windowsPath) {
    EXPECT_EQ(windowsPath.compare(0, 3, L"Z:\\"), 0) << Utf8(windowsPath);
    std::string path = Utf8(windowsPath.substr(2));
    for (char& c : path) c = c == '\\' ? '/' : c;
    return path;
}

// The demo installer writes how it was started into "<itself>.started", or the
// file TH_INSTALLER_RECORD names: the update starts a checked copy under a random
// name, so the record's place is handed down that way. A pipe stands there
// beforehand, so the test reads the record as soon as it is written instead of
// looking for a file by the clock.
class InstallerRecord {
public:
    explicit InstallerRecord(const std::wstring& installerPath)
        : m_path(UnixPath(installerPath) + ".started") {
        unlink(m_path.c_str());
        EXPECT_EQ(mkfifo(m_path.c_str(), 0600), 0);
        m_fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        setenv("TH_INSTALLER_RECORD", m_path.c_str(), 1);
    }
    InstallerRecord(const InstallerRecord&) = delete;
    InstallerRecord& operator=(const InstallerRecord&) = delete;
    ~InstallerRecord() {
        unsetenv("TH_INSTALLER_RECORD");
        if (m_fd >= 0) close(m_fd);
        unlink(m_path.c_str());
    }

    // What the installer wrote, once it closed the pipe; empty when it did not
    // start within the bound.
    std::string Read() {
        std::string text;
        pollfd watch{m_fd, POLLIN, 0};
        bool started = false;
        for (;;) {
            if (poll(&watch, 1, kBoundMs) <= 0) return text;
            char buffer[512];
            const ssize_t got = read(m_fd, buffer, sizeof(buffer));
            if (got > 0) {
                started = true;
                text.append(buffer, static_cast<size_t>(got));
            } else if (got == 0 && started) {
                return text;
            }
        }
    }

private:
    std::string m_path;
    int m_fd = -1;
};

// A window of the test's own: a message to it ends the loop the test runs.
class LoopEnd {
public:
    LoopEnd() {
        static const ATOM atom = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = &LoopEnd::Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TovraHavlenTestLoopEnd";
            return RegisterClassExW(&wc);
        }();
        (void)atom;
        m_hWnd = CreateWindowExW(0, L"TovraHavlenTestLoopEnd", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    LoopEnd(const LoopEnd&) = delete;
    LoopEnd& operator=(const LoopEnd&) = delete;
    ~LoopEnd() { DestroyWindow(m_hWnd); }
    HWND hwnd() const { return m_hWnd; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) PostQuitMessage(0);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND m_hWnd = nullptr;
};

struct Outcome {
    std::vector<port::driver::MessageBoxRecord> boxes;
    bool loginOpen = false;  // the login window still exists
    bool loginVisible = false;
    bool backVisible = false;
    bool gameVisible = false;  // a game window the player entered is shown
    bool installerLeft = false;
    std::wstring lastUpgrade;  // "lastUpgradeVer" of LastUpgrade.ini
    std::wstring notice;       // the text of the update's notice on screen, if any
    std::wstring noticeDetail;
    bool progressShown = false;
};

// The update as a client runs it: the version file queued as the login form's
// first completed page queues it (the one-shot flag is the process's, so the test
// queues the same request itself), the message loop running until the pool is idle.
class SelfUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveSettingsFile();
        PointHostsAtPortal();
        DeleteFileW(GetLastUpgradeIniPath().c_str());
        DeleteFileW(GetUpgraderPath().c_str());
        port::test::ClearMessageBoxes();
    }
    void TearDown() override {
        m_route = UpdateRoute::Installer;
        m_receiveMs = 0;
        m_whileRunning = nullptr;
        RemoveSettingsFile();
        DeleteFileW(GetLastUpgradeIniPath().c_str());
        DeleteFileW(GetUpgraderPath().c_str());
        port::test::SetElevationRefused(false);
    }

    // `versionQuery` goes after the version file's address; `installer` is the
    // installer's name and query on the download host, which the signed manifest
    // names.
    void UseVersionFile(const std::string& versionQuery,
                        const std::string& installer = "Videvezazev.exe") {
        std::string encoded;
        for (const char c : installer) {
            if (c == '?')
                encoded += "%3F";
            else if (c == '=')
                encoded += "%3D";
            else if (c == '&')
                encoded += "%26";
            else
                encoded += c;
        }
        UseVersionFileAt("/Velmora/mrvl/official/app.ini?" + versionQuery +
                         "&installer=" + encoded);
    }
    // A version file at `path` (with its query) on the portal, over TLS when
    // `tls`; "{plain}" in `path` stands for the portal's plain http address.
    void UseVersionFileAt(std::string path, bool tls = false) {
        const std::string plain = "http://" + Utf8(PortalHost());
        const size_t mark = path.find("{plain}");
        if (mark != std::string::npos) path.replace(mark, 7, plain);
        const std::string origin =
            tls ? "https://127.0.0.1:" + std::to_string(portal_run::TlsPort()) : plain;
        const std::string separator = path.find('?') == std::string::npos ? "?" : "&";
        IniWriteString(SECTION_COMMON, KEY_VERSIONCHECK,
                       Wide(origin + path + separator + "m=" + portal_run::NewMark()));
    }

    // `gameOpen`: a game window is open while the version file is evaluated.
    Outcome RunUpdate(bool gameOpen = false) {
        CGlobalModule module(LaunchEnvironment{L"x.exe", [] { return UnixSeconds{0}; }});
        module.RegisterWindows(GetModuleHandleW(nullptr));
        module.Update().UseRoute(m_route);
        if (m_receiveMs > 0) module.Downloads()->SetTimeouts({30000, m_receiveMs});
        // The game open from the start, and the login screen beside it.
        HWND openGame = nullptr;
        if (gameOpen) {
            module.OpenGame(L"about:blank");
            EXPECT_NE(module.GameForm(), nullptr);
            if (module.GameForm()) openGame = module.GameForm()->GetHwnd();
        }
        const ClientWindowClass& windows = module.WindowClass();
        module.LoginSkin().CreateForm(windows.className, windows.title, windows.instance, false);
        module.LoginForm().CreateHidden(windows.className, windows.title, windows.instance);
        ShowWindow(module.LoginSkin().GetHwnd(), SW_SHOW);
        ShowWindow(module.LoginForm().GetHwnd(), SW_SHOW);

        module.StartVersionCheck();

        // The workers post to this thread, which owns the windows, and what it
        // does may queue further requests: it runs its loop until the pool is
        // idle and its queue is empty together (or the login window closed and
        // ended the loop).
        const LoopEnd loopEnd;
        MSG msg;
        for (;;) {
            std::thread waiter([&] {
                EXPECT_TRUE(module.Downloads()->WaitUntilIdle(kBoundMs));
                PostMessageW(loopEnd.hwnd(), WM_APP, 0, 0);
            });
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                if (m_whileRunning) m_whileRunning(module);
            }
            waiter.join();
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            // A worker posts before it reports its task done: once the pool is
            // idle, a queue still empty means nothing is left to do.
            if (module.Downloads()->WaitUntilIdle(0) &&
                !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                break;
        }

        Outcome outcome;
        outcome.boxes = port::test::MessageBoxesShown();
        const HWND login = module.LoginForm().GetHwnd();
        outcome.loginOpen = login != nullptr && IsWindow(login);
        outcome.loginVisible = outcome.loginOpen && IsWindowVisible(login);
        outcome.backVisible = IsWindowVisible(module.LoginSkin().GetHwnd());
        const HWND game = module.GameForm() ? module.GameForm()->GetHwnd() : nullptr;
        const HWND entered = game != openGame ? game : nullptr;
        outcome.gameVisible = entered != nullptr && IsWindowVisible(entered);
        outcome.installerLeft = FileExists(GetUpgraderPath());
        CFormUpdate& updateForm = module.Update().Window();
        const HWND update = updateForm.GetHwnd();
        outcome.progressShown = updateForm.ShowsProgress();
        if (update != nullptr && IsWindowVisible(update) && !outcome.progressShown) {
            outcome.notice = updateForm.m_lblText.m_strText;
            outcome.noticeDetail = updateForm.m_lblDetail.m_strText;
        }
        outcome.lastUpgrade =
            IniReadString(L"version", L"lastUpgradeVer", L"", GetLastUpgradeIniPath());
        if (entered != nullptr && IsWindow(entered)) DestroyWindow(entered);
        if (update != nullptr) DestroyWindow(update);
        if (outcome.loginOpen) DestroyWindow(login);
        DestroyWindow(module.LoginSkin().GetHwnd());
        if (openGame != nullptr && IsWindow(openGame)) DestroyWindow(openGame);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        return outcome;
    }

    // The edition whose update runs: the installer's hand-over, which the
    // platform layer here runs with the demo installer, unless a test says.
    UpdateRoute m_route = UpdateRoute::Installer;
    // The pool's time-out for a read that brings nothing; 0: its own.
    DWORD m_receiveMs = 0;
    // Runs on this thread after every message the update's loop dispatched.
    std::function<void(CGlobalModule&)> m_whileRunning;
};

size_t InstallerRequests() {
    return portal_run::LogLinesWith("/Velmora/mrvl/official/Videvezazev.exe").size();
}

}  // namespace

TEST_F(SelfUpdate, ANewerEligibleVersionIsInstalledAndTheClientCloses) {
    // Only the version rolled back is refused, not the newer one that follows it.
    IniWriteString(L"state", L"badVersion", L"3.0.0.1", GetLastUpgradeIniPath());
    UseVersionFile("currentversion=3.0.0.2&upgraderange=2000-3000");
    InstallerRecord record(GetUpgraderPath());
    port::test::ScriptMessageBoxAnswer(IDOK);
    const Outcome outcome = RunUpdate();

    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].text, L"检测到最新版本[3.0.0.2]，确认更新！");
    EXPECT_EQ(outcome.boxes[0].caption, L"升级提醒");
    EXPECT_EQ(outcome.boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_FALSE(outcome.loginOpen) << "the client closes after the hand-over";
    EXPECT_FALSE(outcome.backVisible);
    EXPECT_EQ(outcome.lastUpgrade, L"") << "on offer until the installer has put it in place";
    const std::string started = record.Read();
    if (IsProcessElevated()) {
        EXPECT_EQ(started, "command line: /S /ZUUPGRADE\narguments:/S /ZUUPGRADE\n");
    } else {
        EXPECT_NE(started.find("/S /ZUUPGRADE"), std::string::npos) << started;
    }
}

TEST_F(SelfUpdate, AnUpdateOverHttpsIsVerifiedAndInstalled) {
    ASSERT_NE(portal_run::TlsPort(), 0) << "the portal serves TLS";
    UseVersionFileAt("/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2", true);
    InstallerRecord record(GetUpgraderPath());
    port::test::ScriptMessageBoxAnswer(IDOK);
    const Outcome outcome = RunUpdate();
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_FALSE(outcome.loginOpen);
    EXPECT_EQ(outcome.lastUpgrade, L"") << "on offer until the installer has put it in place";
    EXPECT_NE(record.Read().find("/S /ZUUPGRADE"), std::string::npos);
    // Both requests went over TLS: the installer's signed address is a path on
    // the version file's own https origin.
    const std::string tlsHost = "127.0.0.1:" + std::to_string(portal_run::TlsPort());
    bool installerOverTls = false;
    for (const std::string& line :
         portal_run::LogLinesWith("/Velmora/mrvl/official/Videvezazev.exe"))
        installerOverTls = installerOverTls || line.find(tlsHost) != std::string::npos;
    EXPECT_TRUE(installerOverTls);
}

TEST_F(SelfUpdate, VersionsNotOfferedChangeNothing) {
    const struct {
        const char* name;
        const char* query;
        const wchar_t* lastUpgrade;           // already in LastUpgrade.ini, or null
        const wchar_t* badVersion = nullptr;  // rolled back here before, or null
    } cases[] = {
        {"same version", "currentversion=3.0.0.0&upgraderange=", nullptr},
        {"below this client", "currentversion=2.9.9.9&upgraderange=", nullptr},
        {"out of range", "currentversion=3.0.0.2&upgraderange=1000-2999,3001", nullptr},
        {"handed over before", "currentversion=3.0.0.2&upgraderange=", L"3.0.0.2"},
        {"garbled version", "currentversion=v%C3%A9rsion&upgraderange=", nullptr},
        {"huge version", "currentversion=99999999999999999&upgraderange=", nullptr},
        {"range that does not parse", "currentversion=3.0.0.2&upgraderange=2000-3000-4000",
         nullptr},
        {"rolled back here", "currentversion=3.0.0.2&upgraderange=", nullptr, L"3.0.0.2"},
        {"rolled back, written longer", "currentversion=3.0.0.2&upgraderange=", nullptr,
         L"3.0.0.2.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.lastUpgrade) {
            IniWriteString(L"version", L"lastUpgradeVer", c.lastUpgrade, GetLastUpgradeIniPath());
        }
        if (c.badVersion) {
            IniWriteString(L"state", L"badVersion", c.badVersion, GetLastUpgradeIniPath());
        }
        UseVersionFile(c.query);
        const Outcome outcome = RunUpdate();
        EXPECT_TRUE(outcome.boxes.empty());
        EXPECT_TRUE(outcome.loginVisible);
        EXPECT_TRUE(outcome.backVisible);
        EXPECT_FALSE(outcome.installerLeft);
        EXPECT_EQ(outcome.lastUpgrade, c.lastUpgrade ? c.lastUpgrade : L"");
        TearDown();
    }
}

TEST_F(SelfUpdate, NoOfferWhileAGameIsOpen) {
    UseVersionFile("currentversion=3.0.0.2&upgraderange=");
    const Outcome outcome = RunUpdate(true);
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_TRUE(outcome.loginVisible);
    EXPECT_FALSE(outcome.installerLeft);
    EXPECT_EQ(outcome.lastUpgrade, L"");
}

// The prompt's loop keeps the login page alive, so the player can enter a game
// before answering it: that game is not closed and no installer is fetched.
TEST_F(SelfUpdate, AGameEnteredWhileThePromptIsOpenKeepsRunning) {
    UseVersionFile("currentversion=3.0.0.2&upgraderange=");
    const size_t fetchedBefore = InstallerRequests();
    port::test::ScriptMessageBoxAnswer(IDOK);
    port::test::WhileNextMessageBoxIsOpen([] {
        CGlobalModule::Current()->EnterGame(L"about:blank");
        port::test::PumpMessages();
    });
    const Outcome outcome = RunUpdate();
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_TRUE(outcome.gameVisible);
    EXPECT_TRUE(outcome.loginOpen) << "the client did not close under the game";
    EXPECT_FALSE(outcome.installerLeft);
    EXPECT_EQ(outcome.lastUpgrade, L"");
    EXPECT_EQ(InstallerRequests(), fetchedBefore);
}

// A game entered while the installer comes in keeps running: the finished
// download is dropped, not started, and the client stays.
TEST_F(SelfUpdate, AGameEnteredDuringTheDownloadKeepsRunningAndStartsNothing) {
    UseVersionFile("currentversion=3.0.0.2&upgraderange=");
    const size_t fetchedBefore = InstallerRequests();
    port::test::ScriptMessageBoxAnswer(IDOK);
    bool entered = false;
    m_whileRunning = [&entered](CGlobalModule& module) {
        if (entered || !module.Update().IsDownloading()) return;
        entered = true;
        // At once, on this thread: before the download's end can be handled.
        module.OpenGame(L"about:blank");
    };
    const Outcome outcome = RunUpdate();
    ASSERT_TRUE(entered) << "the download started";
    EXPECT_EQ(InstallerRequests(), fetchedBefore + 1) << "the installer came in";
    EXPECT_TRUE(outcome.gameVisible);
    EXPECT_TRUE(outcome.loginOpen) << "the client did not close under the game";
    EXPECT_FALSE(outcome.installerLeft);
    EXPECT_FALSE(outcome.progressShown);
    EXPECT_EQ(outcome.lastUpgrade, L"");
}

namespace {

// A window's picture, opaque, as the screen shows an ordinary window.
port::Surface Picture(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    port::Surface pixels;
    EXPECT_TRUE(port::test::CaptureWindow(window, &pixels));
    for (std::uint32_t& p : pixels.pixels) p |= 0xFF000000u;
    return pixels;
}

bool SavePicture(const port::Surface& pixels, const char* name) {
    return port::test::SavePng(pixels, std::string(TH_PICTURE_DIR) + "/" + name);
}

// The progress window at half of a download that then stalls (the installer's
// length is odd: its first half is 49%): its bar is half done. The picture goes
// into the build's showcase folder.
void CheckAndSaveProgress(CFormUpdate& form) {
    EXPECT_EQ(form.m_lblText.m_strText, L"正在下载更新…");
    EXPECT_EQ(form.m_lblPercent.m_strText, L"49%");
    EXPECT_EQ(form.m_btnAction.m_strText, L"取消");
    const port::Surface pixels = Picture(form.GetHwnd());
    ASSERT_GT(pixels.width, 0);
    const RECT bar = form.m_bar.m_rcControl;
    const int y = (bar.top + bar.bottom) / 2;
    auto at = [&pixels, y](LONG x) { return pixels.Row(y)[x] & 0xFFFFFFu; };
    const LONG quarter = (bar.right - bar.left) / 4;
    EXPECT_NE(at(bar.left + quarter), at(bar.right - quarter)) << "half of the bar is done";
    EXPECT_EQ(at(bar.left + quarter), at(bar.left + 2 * quarter - 4));
    EXPECT_TRUE(SavePicture(pixels, "update_progress.png"));
}

}  // namespace

// The Linux edition is updated by its package manager: a verified newer version
// is named once in a notice that hides nothing, and no installer is fetched.
TEST_F(SelfUpdate, TheLinuxEditionNamesEachNewerVersionOnceAndStartsNothing) {
    EXPECT_EQ(EditionUpdateRoute(), UpdateRoute::PackageManager);
    const size_t fetchedBefore = InstallerRequests();
    const struct {
        const char* version;
        bool named;
    } runs[] = {{"3.0.0.2", true}, {"3.0.0.2", false}, {"3.0.0.3", true}, {"3.0.0.1", false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.version);
        m_route = UpdateRoute::PackageManager;
        UseVersionFile(std::string("currentversion=") + run.version);
        m_whileRunning = [](CGlobalModule& module) {
            const HWND notice = module.Update().Window().GetHwnd();
            if (notice != nullptr && IsWindowVisible(notice))
                SavePicture(Picture(notice), "update_package_notice.png");
        };
        const Outcome outcome = RunUpdate();
        EXPECT_TRUE(outcome.boxes.empty());
        EXPECT_TRUE(outcome.loginVisible);
        EXPECT_TRUE(outcome.backVisible);
        if (run.named) {
            EXPECT_NE(outcome.notice.find(Wide(run.version)), std::wstring::npos);
            EXPECT_NE(outcome.noticeDetail.find(L"tovrahavlen"), std::wstring::npos);
        } else {
            EXPECT_EQ(outcome.notice, L"");
        }
        EXPECT_FALSE(outcome.installerLeft);
        EXPECT_EQ(outcome.lastUpgrade, L"");
    }
    EXPECT_EQ(InstallerRequests(), fetchedBefore);
}

// The player cancels while the installer comes in: the download ends, nothing
// is started or recorded, and the login screen comes back with a word on why.
TEST_F(SelfUpdate, CancelDuringTheDownloadBringsTheLoginScreenBack) {
    UseVersionFile("currentversion=3.0.0.2", "Videvezazev.exe?stall=1");
    port::test::ScriptMessageBoxAnswer(IDOK);
    bool cancelled = false;
    m_whileRunning = [&cancelled](CGlobalModule& module) {
        CFormUpdate& form = module.Update().Window();
        if (cancelled || !form.ShowsProgress() || form.m_bar.GetPercent() == 0) return;
        cancelled = true;
        EXPECT_FALSE(IsWindowVisible(module.LoginForm().GetHwnd()));
        CheckAndSaveProgress(form);
        RECT window{};
        GetWindowRect(form.GetHwnd(), &window);
        const RECT button = form.m_btnAction.m_rcControl;
        port::test::Click(window.left + (button.left + button.right) / 2,
                          window.top + (button.top + button.bottom) / 2);
    };
    const Outcome outcome = RunUpdate();
    EXPECT_TRUE(cancelled) << "the progress reached half of the installer";
    EXPECT_EQ(outcome.notice, L"已取消更新。");
    EXPECT_TRUE(outcome.loginVisible);
    EXPECT_TRUE(outcome.backVisible);
    EXPECT_FALSE(outcome.installerLeft);
    EXPECT_EQ(outcome.lastUpgrade, L"");
}

// A download cut in the middle goes on with a Range request for the rest; the
// whole file is checked and started.
TEST_F(SelfUpdate, ADownloadCutInTheMiddleResumesAndInstalls) {
    UseVersionFile("currentversion=3.0.0.2", "Videvezazev.exe?cut=1");
    const std::string kTarget = "\"target\":\"/Velmora/mrvl/official/Videvezazev.exe?cut=1\"";
    const size_t cutBefore = portal_run::LogLinesWith(kTarget).size();
    InstallerRecord record(GetUpgraderPath());
    port::test::ScriptMessageBoxAnswer(IDOK);
    const Outcome outcome = RunUpdate();
    EXPECT_FALSE(outcome.loginOpen) << "the client closes after the hand-over";
    EXPECT_EQ(outcome.lastUpgrade, L"") << "on offer until the installer has put it in place";
    EXPECT_NE(record.Read().find("/S /ZUUPGRADE"), std::string::npos);
    // Two requests: the one cut off, and one for the rest from where it stopped.
    const std::vector<std::string> requests = portal_run::LogLinesWith(kTarget);
    ASSERT_EQ(requests.size() - cutBefore, 2u);
    EXPECT_EQ(requests[cutBefore].find("\"Range\""), std::string::npos);
    EXPECT_NE(requests.back().find("\"Range\":\"bytes=88-\""), std::string::npos)
        << requests.back();
}

// Each way the download or the hand-over can fail brings the login screen back
// with its reason; nothing is started or recorded.
TEST_F(SelfUpdate, AFailedUpdateBringsTheLoginScreenBackWithItsReason) {
    const struct {
        const char* fault;
        const char* installer;
        DWORD receiveMs;  // the stall bound; 0: the pool's own
        const wchar_t* notice;
    } cases[] = {
        {"a stalled download", "Videvezazev.exe?stall=1", 300, L"更新下载失败，请稍后再试。"},
        {"an installer that was tampered with", "Videvezazev.exe?tampered=1", 0,
         L"更新文件未通过校验，没有安装。"},
        {"a cut download resumed from another file", "Videvezazev.exe?cut=1&tampered=1", 0,
         L"更新文件未通过校验，没有安装。"},
        {"an installer no system starts", "NotAProgram.exe", 0, L"更新程序没能启动。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        SetUp();
        UseVersionFile("currentversion=3.0.0.2", c.installer);
        m_receiveMs = c.receiveMs;
        port::test::ScriptMessageBoxAnswer(IDOK);
        const Outcome outcome = RunUpdate();
        EXPECT_EQ(outcome.boxes.size(), 1u);
        EXPECT_EQ(outcome.notice, c.notice);
        EXPECT_TRUE(outcome.loginVisible);
        EXPECT_TRUE(outcome.backVisible);
        EXPECT_FALSE(outcome.installerLeft);
        EXPECT_EQ(outcome.lastUpgrade, L"");
        TearDown();
    }
}

// What someone between the portal and the player may send instead of the signed
// version file and installer. Each ends with nothing started and nothing
// recorded, the login screen shown, and the process alive with its memory
// bounded; a forged or unusable version file is not even offered.
TEST_F(SelfUpdate, ForgedOrUnboundedUpdatesStartNothingAndRecordNothing) {
    const struct {
        const char* attack;
        const char* versionFile;     // path and query on the portal
        const wchar_t* lastUpgrade;  // already verified and recorded, or null
        bool offered;                // the manifest holds; the installer then fails its check
        Transport transport = Transport::Plain;
    } cases[] = {
        {"unsigned manifest",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&signature=none", nullptr, false},
        {"garbled signature",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&signature=garbled", nullptr, false},
        {"signed with another key",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&signature=wrong-key", nullptr,
         false},
        {"version raised after signing",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&changed=currentversion", nullptr,
         false},
        {"size changed after signing",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&changed=size", nullptr, false},
        {"address changed after signing",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&changed=url", nullptr, false},
        {"range widened after signing",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&upgraderange=1000&changed="
         "upgraderange",
         nullptr, false},
        {"expired manifest", "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&expired=1",
         nullptr, false},
        {"version equal to the last verified",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2", L"3.0.0.2", false},
        {"version below the last verified (rollback)",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2", L"3.0.0.10", false},
        {"version file of 50 MB", "/big/50M", nullptr, false},
        {"version file of 50 MB, no length", "/fault/no-length?length=52428800", nullptr, false},
        {"endless newlines", "/fault/endless-newlines", nullptr, false},
        {"Content-Length over 4 GiB", "/fault/huge-length?length=4294967306", nullptr, false},
        {"older installer under a higher version",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.9&installer=Videvezazev.exe%3Folder%"
         "3D1",
         nullptr, true},
        {"installer longer than signed",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&installer=Videvezazev.exe%3Fextra%"
         "3D1",
         nullptr, true},
        {"installer tampered after signing",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&installer=Videvezazev.exe%"
         "3Ftampered%3D1",
         nullptr, true},
        {"installer not found",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2&installer=Missing.txt", nullptr,
         true},
        {"https with a certificate no trusted CA signed",
         "/Velmora/mrvl/official/app.ini?currentversion=3.0.0.2", nullptr, false,
         Transport::TlsUntrusted},
        {"redirect from https to http",
         "/fault/redirect?to={plain}/Velmora/mrvl/official/app.ini%3Fcurrentversion%3D3.0.0.2",
         nullptr, false, Transport::Tls},
        {"redirect from https to another scheme", "/fault/redirect?to=file:///etc/hostname",
         nullptr, false, Transport::Tls},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        SetUp();
        if (c.lastUpgrade) {
            IniWriteString(L"version", L"lastUpgradeVer", c.lastUpgrade, GetLastUpgradeIniPath());
        }
        UseVersionFileAt(c.versionFile, c.transport != Transport::Plain);
        const std::string trusted =
            std::getenv("SSL_CERT_FILE") ? std::getenv("SSL_CERT_FILE") : "";
        if (c.transport == Transport::TlsUntrusted) setenv("SSL_CERT_FILE", OtherCa(), 1);
        if (c.offered) port::test::ScriptMessageBoxAnswer(IDOK);
        const long peakBefore = PeakMemoryKiB();
        const Outcome outcome = RunUpdate();
        EXPECT_EQ(outcome.boxes.size(), c.offered ? 1u : 0u);
        EXPECT_TRUE(outcome.loginVisible);
        EXPECT_TRUE(outcome.backVisible);
        EXPECT_FALSE(outcome.installerLeft);
        EXPECT_EQ(outcome.lastUpgrade, c.lastUpgrade ? c.lastUpgrade : L"");
        // Before, a version file of 50 MB raised the peak by about 170 MB.
        EXPECT_LT(PeakMemoryKiB() - peakBefore, 16 * 1024);
        setenv("SSL_CERT_FILE", trusted.c_str(), 1);
        TearDown();
    }
}

// A process swaps the download between the check and the start: the copy that
// was checked starts, not the swapped file.
TEST_F(SelfUpdate, AFileSwappedBetweenCheckAndStartIsNotWhatStarts) {
    const std::wstring download = GetUpgraderPath();
    ASSERT_TRUE(WriteWholeFile(download, kGenuineInstaller));
    unsigned char digest[32];
    CSha256 hasher;
    ASSERT_TRUE(hasher.Update(kGenuineInstaller, sizeof(kGenuineInstaller) - 1));
    ASSERT_TRUE(hasher.Finish(digest));
    CSealedInstaller installer;
    ASSERT_TRUE(
        installer.Seal(download, GetUpgradeFolder(), sizeof(kGenuineInstaller) - 1, digest));
    const std::string evil = UnixPath(download) + ".evil";
    {
        FILE* file = std::fopen(evil.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("#!/bin/sh\nprintf 'swapped\\n' >\"${TH_INSTALLER_RECORD:-$0.started}\"\n",
                   file);
        std::fclose(file);
        chmod(evil.c_str(), 0755);
    }
    // Another process puts its file in the download's place.
    const pid_t swapper = fork();
    if (swapper == 0) {
        execl("/bin/sh", "sh", "-c", "mv -f \"$1\" \"$2\"", "sh", evil.c_str(),
              UnixPath(download).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(swapper, &status, 0), swapper);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const HANDLE writer =
        CreateFileW(installer.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "the checked copy is held";
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);

    InstallerRecord record(installer.Path());
    ASSERT_TRUE(LaunchInstaller(installer.Path(), true));
    EXPECT_EQ(record.Read(), "genuine\n");
}

TEST_F(SelfUpdate, UnelevatedClientsStartTheInstallerAsThePlayerWithoutAsking) {
    // The installer the portal serves, fetched as the update fetches it.
    UseVersionFile("currentversion=3.0.0.2&upgraderange=");
    const std::wstring path = GetUpgraderPath();
    ASSERT_TRUE(WriteWholeFile(path,
                               "#!/bin/sh\nprintf 'command line:%s\\narguments:%s\\n' "
                               "\"$TH_PORT_COMMAND_LINE\" \"$*\" >\"$0.started\"\n"));
    {
        InstallerRecord record(path);
        ASSERT_TRUE(LaunchInstaller(path, false));
        EXPECT_EQ(record.Read(),
                  "command line:\"" + Utf8(path) + "\" /S /ZUUPGRADE\narguments:/S /ZUUPGRADE\n");
    }
    // No elevation is asked for, so a player who would refuse it is never asked.
    port::test::SetElevationRefused(true);
    InstallerRecord record(path);
    EXPECT_TRUE(LaunchInstaller(path, false));
    EXPECT_NE(record.Read().find("arguments:/S /ZUUPGRADE"), std::string::npos);
}
