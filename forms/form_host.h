// What the forms ask of the program that hosts them: the deployment's addresses,
// whether windows stay on top, the login screen's skin, pages opened outside, the
// game and social login windows, and the moments of the login page the rest of
// the client acts on. The application
// object is the host; tests of a form give it a small one of their own.
#pragma once

#include <string>

class CFormBack;

// The portal's pages behind the buttons of the login and game windows.
enum class PortalPage {
    OfficialSite,
    CustomerService,
    Forum,
    TopUp,  // for the server the player chose and the player
};

// The deployment's services whose addresses the forms tell apart in a navigation.
enum class PortalService {
    Login,       // the portal's login service
    WeChat,      // the WeChat QR login page
    GameServer,  // the game's own servers
};

// The social login pages the login form asks for.
enum class SocialLoginKind {
    Portal,    // the portal's QQ or Weibo login
    WeChatQr,  // the WeChat QR page
};

class IFormHost {
public:
    // The login page's address, its query included.
    virtual std::wstring GetLoginUrl() const = 0;
    virtual std::wstring PortalPageUrl(PortalPage page) const = 0;
    // The service's host name, with its port when it has one.
    virtual std::wstring ServiceHost(PortalService service) const = 0;
    // Whether the client keeps its windows above every other.
    virtual bool IsTopMost() const = 0;
    // The background form that carries the login screen's skin.
    virtual CFormBack& LoginSkin() = 0;

    // Opens a page in a browser outside the client.
    virtual void OpenUrlOutside(const std::wstring& url) = 0;
    // Loads `url` in the login form's page (where a social login ends).
    virtual void NavigateLoginPage(const std::wstring& url) = 0;
    // Minimises the login screen together with an open social login window.
    virtual void MinimizeLoginScreen() = 0;
    // The login page entered the game at `url`: the game window opens once the
    // current page event has returned.
    virtual void EnterGame(const std::wstring& url) = 0;
    // The login page asked for a social login at `url`: its window opens once the
    // current page event has returned.
    virtual void OpenSocialLogin(const std::wstring& url, SocialLoginKind kind) = 0;

    // The login page named the player, or the server the player enters.
    virtual void SetUserName(const std::wstring& userName) = 0;
    virtual void SetServerId(const std::wstring& serverId) = 0;
    // The login page's document has completed (again after every load).
    virtual void OnLoginPageComplete() = 0;
    // The login page could not be loaded from `url`.
    virtual void OnLoginPageFailed(const std::wstring& url) = 0;
    // The login page is on screen: the client may look for a newer version.
    virtual void StartVersionCheck() = 0;

protected:
    ~IFormHost() = default;
};
