// The application as the forms' host: what the forms ask for is read from the
// launch configuration, the settings and the deployment's hosts at the moment
// they ask.
#include "app/global_module.h"
#include "app/hosts.h"
#include "app/portal_pages.h"
#include "app/run_counter.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/start_mark.h"

// The top-up page depends on the current server and player, so every page is looked up per request
// rather than cached.
std::wstring CGlobalModule::PortalPageUrl(PortalPage page) const {
    switch (page) {
        case PortalPage::OfficialSite:
            return OfficialSiteUrl();
        case PortalPage::CustomerService:
            return CustomerServiceUrl();
        case PortalPage::Forum:
            return ForumUrl();
        case PortalPage::TopUp:
            return GetPayUrl();
    }
    // Reached only for a value outside the enumeration, which gets an empty address.
    return std::wstring();
}

// Each service maps to exactly one configured host, returned without its scheme, as GetHost gives
// it.
std::wstring CGlobalModule::ServiceHost(PortalService service) const {
    switch (service) {
        case PortalService::Login:
            return GetHost(Host::Login);
        case PortalService::WeChat:
            return GetHost(Host::WeChat);
        case PortalService::GameServer:
            return GetHost(Host::GameServer);
    }
    // A value outside the enumeration gets an empty host.
    return std::wstring();
}

void CGlobalModule::NavigateLoginPage(const std::wstring& url) {
    m_formLogin.m_view.Navigate(url);
}

void CGlobalModule::MinimizeLoginScreen() {
    ShowWindow(m_formBack.GetHwnd(), SW_MINIMIZE);
    // The pointer can outlive the social window, so the window is checked before it is minimised;
    // the back form is always minimised.
    CFormQQLogin* social = m_pFormQQLogin;
    if (social && IsWindow(social->GetHwnd())) ShowWindow(social->GetHwnd(), SW_MINIMIZE);
}

void CGlobalModule::OnLoginPageComplete() {
    // The start mark comes first, then the activation report, and last the once-per-installation
    // mark.
    MarkLoginPageComplete();
    m_reports.SendActiveReport();
    // Checked first so that the mark is written only while it is not yet set.
    if (!IsActiveCounted()) MarkActiveCounted();
}

void CGlobalModule::StartVersionCheck() {
    m_update.StartVersionCheck();
}

void CGlobalModule::OnLoginPageFailed(const std::wstring& url) {
    // Each failure writes the same key, so only the latest failed address is kept.
    IniWriteString(SECTION_ERROR, KEY_ERRORURL, url);
}
