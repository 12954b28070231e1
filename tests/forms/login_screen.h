// The login screen as the application builds it, for tests of the forms: an
// application object over its own settings (the deployment's hosts on test names),
// the client's window class, the background form and the login form created and
// parked off screen, every view on the scripted engine.
#pragma once

#include "app/global_module.h"
#include "tests/support/scripted_engine.h"
#include "tests/support/scripted_web.h"

#include <memory>
#include <string>
#include <vector>

constexpr wchar_t kPortalHost[] = L"portal.test";
constexpr wchar_t kLoginHost[] = L"passport.test";
constexpr wchar_t kWeChatHost[] = L"wx.test";
constexpr wchar_t kGameServerHost[] = L"game.test";

// A message a form posted to a window, taken from the queue undelivered.
struct Posted {
    UINT message;
    LPARAM lParam;
    bool operator==(const Posted& other) const {
        return message == other.message && lParam == other.lParam;
    }
};

class LoginScreen {
public:
    // Writes the settings first (hosts, and "TopMost" = `topMost`), then builds the
    // application object and, unless `build` is false, the two login-screen windows.
    explicit LoginScreen(bool build = true, int topMost = 0);
    LoginScreen(const LoginScreen&) = delete;
    LoginScreen& operator=(const LoginScreen&) = delete;
    ~LoginScreen();

    // Builds the background and login forms as a normal start does.
    void Build();
    CGlobalModule& Module() { return *m_module; }
    CFormLogin& Login() { return m_module->m_formLogin; }
    HWND LoginWindow() { return m_module->m_formLogin.GetHwnd(); }
    HWND BackWindow() { return m_module->m_formBack.GetHwnd(); }
    // The engine of the login form's view.
    CScriptedEngine* LoginEngine();
    // Plays every pending page event.
    void Settle() { web.RunPending(); }
    // Takes the client's messages posted to `window` from the queue without
    // delivering them, oldest first.
    std::vector<Posted> TakePosted(HWND window);
    // Delivers everything queued (and plays the pages it starts), until quiet; true
    // when the quit message was among it.
    bool DeliverAll();

    std::wstring LoginUrl() const { return m_module->GetLoginUrl(); }

    CScriptedWeb web;

private:
    std::unique_ptr<CGlobalModule> m_module;
};

// A browser stand-in of this test program's own, to be made the brand browser: what
// it is started with is what the client opened outside.
std::wstring FakeBrandBrowser();
