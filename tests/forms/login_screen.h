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

// A window the login form asked the application for: the game, or a social login
// of a kind.
struct Requested {
    bool game;
    SocialLoginKind social;
    bool operator==(const Requested& other) const {
        return game == other.game && (game || social == other.social);
    }
};

// The application object with the login form's requests for windows recorded,
// not acted on.
class RecordingModule : public CGlobalModule {
public:
    using CGlobalModule::CGlobalModule;
    void EnterGame(const std::wstring& url) override {
        requests.push_back({true, SocialLoginKind::Portal});
    }
    void OpenSocialLogin(const std::wstring& url, SocialLoginKind kind) override {
        requests.push_back({false, kind});
    }
    std::vector<Requested> requests;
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
    CFormLogin& Login() { return m_module->LoginForm(); }
    HWND LoginWindow() { return m_module->LoginForm().GetHwnd(); }
    HWND BackWindow() { return m_module->LoginSkin().GetHwnd(); }
    // The engine of the login form's view.
    CScriptedEngine* LoginEngine();
    // Plays every pending page event.
    void Settle() { web.RunPending(); }
    // Takes the windows the login form asked for since the last call, oldest first.
    std::vector<Requested> TakeRequests();
    // Delivers everything queued (and plays the pages it starts), until quiet; true
    // when the quit message was among it.
    bool DeliverAll();

    std::wstring LoginUrl() const { return m_module->GetLoginUrl(); }

    CScriptedWeb web;

private:
    std::unique_ptr<RecordingModule> m_module;
};

// A browser stand-in of this test program's own, to be made the brand browser: what
// it is started with is what the client opened outside.
std::wstring FakeBrandBrowser();
