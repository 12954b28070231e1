/*
 * Gives the fake host's fixed addresses: one portal URL for each page and one test host name for
 * each service. A form test can then check the addresses the form built from them.
 */
#include "tests/support/fake_form_host.h"

std::wstring FakeFormHost::PortalPageUrl(PortalPage page) const {
    switch (page) {
        case PortalPage::OfficialSite:
            return L"http://portal.test/site";
        case PortalPage::CustomerService:
            return L"http://portal.test/service";
        case PortalPage::Forum:
            return L"http://portal.test/forum";
        case PortalPage::TopUp:
            return L"http://portal.test/topup";
    }
    // Reached only for a value outside the named cases, which gives an empty string.
    return std::wstring();
}

std::wstring FakeFormHost::ServiceHost(PortalService service) const {
    switch (service) {
        case PortalService::Login:
            return L"login.test";
        case PortalService::WeChat:
            return L"wx.test";
        case PortalService::GameServer:
            return L"game.test";
    }
    // As above, any other value gives an empty host.
    return std::wstring();
}
