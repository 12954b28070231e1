// A host for tests of a single form: fixed addresses on test names, and a record
// of everything the form asked it to do, instead of the whole application.
#pragma once

#include "forms/form_host.h"
#include "ui/form_back.h"

#include <string>
#include <vector>

class FakeFormHost : public IFormHost {
public:
    std::wstring GetLoginUrl() const override { return loginUrl; }
    // "http://portal.test/" and the page's name ("site", "service", "forum", "topup").
    std::wstring PortalPageUrl(PortalPage page) const override;
    // "login.test", "wx.test" or "game.test".
    std::wstring ServiceHost(PortalService service) const override;
    bool IsTopMost() const override { return topMost; }
    CFormBack& LoginSkin() override { return skin; }

    void OpenUrlOutside(const std::wstring& url) override { openedOutside.push_back(url); }
    void NavigateLoginPage(const std::wstring& url) override { loginPages.push_back(url); }
    void MinimizeLoginScreen() override { ++minimized; }
    void EnterGame(const std::wstring& url) override { gamesEntered.push_back(url); }
    void OpenSocialLogin(const std::wstring& url, SocialLoginKind kind) override {
        socialLogins.push_back({url, kind});
    }
    void SetUserName(const std::wstring& name) override { userName = name; }
    void SetServerId(const std::wstring& id) override { serverId = id; }
    void OnLoginPageComplete() override { ++completed; }
    void OnLoginPageFailed(const std::wstring& url) override { failed.push_back(url); }
    void StartVersionCheck() override { ++versionChecks; }

    std::wstring loginUrl = L"http://portal.test/login.html";
    bool topMost = false;
    CFormBack skin;

    std::vector<std::wstring> openedOutside;
    std::vector<std::wstring> loginPages;
    std::vector<std::wstring> failed;
    std::vector<std::wstring> gamesEntered;
    struct SocialRequest {
        std::wstring url;
        SocialLoginKind kind;
        bool operator==(const SocialRequest& other) const {
            return url == other.url && kind == other.kind;
        }
    };
    std::vector<SocialRequest> socialLogins;
    std::wstring userName;
    std::wstring serverId;
    int minimized = 0;
    int completed = 0;
    int versionChecks = 0;
};
