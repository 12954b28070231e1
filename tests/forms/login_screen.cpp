/*
 * Builds each test's login screen over a freshly written settings file and tears it down again.
 * The constructor writes the hosts and TopMost before making the recording application object. The
 * destructor destroys both windows, drains the queue, then drops the object and the settings. The
 * helpers expose the view's engine, the recorded requests and a drain of the queue.
 */
#include "tests/forms/login_screen.h"

#include "app/settings.h"
#include "app/settings_keys.h"
#include "tests/support/fake_browser_run.h"
#include "tests/support/test_folders.h"

LoginScreen::LoginScreen(bool build, int topMost) {
    RemoveSettingsFile();
    UseUnreachableHosts();
    IniWriteString(SECTION_HOSTS, L"Portal", kPortalHost);
    IniWriteString(SECTION_HOSTS, L"Login", kLoginHost);
    IniWriteString(SECTION_HOSTS, L"WeChat", kWeChatHost);
    IniWriteString(SECTION_HOSTS, L"GameServer", kGameServerHost);
    IniWriteString(SECTION_COMMON, KEY_TOPMOST, std::to_wstring(topMost));
    m_module = std::make_unique<RecordingModule>(
        LaunchEnvironment{L"TovraHavlen.exe", [] { return UnixSeconds{1500000000}; }});
    // No request leaves the test: the version check and the reports are not queued.
    m_module->CloseRequestPool();
    m_module->RegisterWindows(GetModuleHandleW(nullptr));
    if (build) Build();
}

void LoginScreen::Build() {
    m_module->OpenLoginScreen();
}

LoginScreen::~LoginScreen() {
    // Destroys whichever windows still exist, then drains the queue without passing on WM_QUIT.
    for (HWND window : {LoginWindow(), BackWindow()}) {
        if (window && IsWindow(window)) DestroyWindow(window);
    }
    // The login window's end posts the quit message; it must not reach the next test.
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT) DispatchMessageW(&msg);
    }
    m_module.reset();
    RemoveSettingsFile();
}

CScriptedEngine* LoginScreen::LoginEngine() {
    const HWND view = Login().m_view.m_hWnd;
    // Matches the engine hosted by the login view's window; returns null when there is none.
    for (CScriptedEngine* engine : web.Engines()) {
        if (engine->Host() == view) return engine;
    }
    return nullptr;
}

std::vector<Requested> LoginScreen::TakeRequests() {
    std::vector<Requested> requests;
    requests.swap(m_module->requests);
    return requests;
}

bool LoginScreen::DeliverAll() {
    bool quit = false;
    // Repeats until a whole pass finds neither a message nor a page event, since either can cause
    // the other; WM_QUIT is noted, not dispatched.
    for (bool busy = true; busy;) {
        busy = false;
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            busy = true;
            if (msg.message == WM_QUIT) {
                quit = true;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        busy = web.RunPending() || busy;
    }
    return quit;
}

std::wstring FakeBrandBrowser() {
    // A copy of this program's own: test programs running side by side each read
    // their own browser's record.
    static const std::wstring copy = [] {
        const std::wstring path = MakeTestFolder(L"login-brand-browser") + L"VelmoraExplorer.exe";
        CopyFileW((ProgramFolder() + L"VelmoraExplorer.exe").c_str(), path.c_str(), FALSE);
        return path;
    }();
    return copy;
}
