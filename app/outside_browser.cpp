#include "app/brand_browser.h"
#include "app/data_folder.h"
#include "app/global_module.h"
#include "app/hosts.h"
#include "base/address_rules.h"
#include "base/outside_address.h"
#include "app/portal_pages.h"

namespace {

// Windows' own browser where it is there, else whatever handles the address. Other
// systems have no such browser: a program of that name found on PATH would be
// anyone's, so the address goes straight to the desktop's default handler.
void OpenInSystemBrowser(const std::wstring& address) {
#ifdef _WIN32
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", L"iexplore", address.c_str(), nullptr, SW_SHOW));
    if (started > 32) return;
#endif
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

// Whether `url` goes to one of the portal's own hosts (those of "Hosts"), port
// aside: only they may see the player's machine hash.
bool IsOnPortalHosts(const std::wstring& url) {
    const std::wstring host = AddressHost(url);
    if (host.empty()) return false;
    for (const Host own : {Host::Portal, Host::Login, Host::GameServer, Host::WeChat,
                           Host::Download, Host::Stat, Host::UnionStat}) {
        if (AddressHost(L"http://" + GetHost(own) + L"/") == host) return true;
    }
    return false;
}

}  // namespace

void CGlobalModule::OpenUrlOutside(const std::wstring& url) {
    const std::wstring address = OutsideAddress(url);
    if (address.empty()) return;
    // Tested at every call: the browser may have been uninstalled meanwhile.
    const bool brandBrowser =
        !m_strBrowserPath.empty() && PathFileExistsW(m_strBrowserPath.c_str());
    {
        const std::lock_guard<std::mutex> guard(m_outsideLock);
        m_bRefererPending = brandBrowser;
        m_strOutsideUrl = address;
    }
    if (brandBrowser) {
        ShellOpen(m_strBrowserPath, address);
    } else {
        OpenInSystemBrowser(address);
    }
    SendBrowserReport(*this, brandBrowser);
}

std::wstring CGlobalModule::GetPayUrl() const {
    return PayUrl(m_strServerId, m_strUserName);
}

void CGlobalModule::RunVoveRezived() const {
    const std::wstring folder = GetDataFolder();
    if (folder.empty()) return;
    const std::wstring program = folder + L"voveRezived.exe";
    if (!PathFileExistsW(program.c_str())) return;
    ShellExecuteW(nullptr, nullptr, program.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::wstring CGlobalModule::GetOutsideUrl() const {
    const std::lock_guard<std::mutex> guard(m_outsideLock);
    return m_strOutsideUrl;
}

bool CGlobalModule::TakePendingReferer(std::wstring* pUrl, std::wstring* pMacHash) {
    const std::lock_guard<std::mutex> guard(m_outsideLock);
    if (!m_bRefererPending) return false;
    m_bRefererPending = false;
    *pUrl = m_strOutsideUrl;
    // The identity cookie goes with the portal's own pages, never to another site.
    *pMacHash = IsOnPortalHosts(m_strOutsideUrl) ? m_statContext.macHash : std::wstring();
    return true;
}

void CGlobalModule::RestorePendingReferer(const std::wstring& url, const std::wstring&) {
    const std::lock_guard<std::mutex> guard(m_outsideLock);
    // A page opened since is newer: its own report carries it.
    if (m_bRefererPending || url != m_strOutsideUrl) return;
    m_bRefererPending = true;
}
