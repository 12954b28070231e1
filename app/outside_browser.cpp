#include "app/brand_browser.h"
#include "app/data_folder.h"
#include "app/global_module.h"
#include "base/outside_address.h"
#include "app/portal_pages.h"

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
        const auto started = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", L"iexplore", address.c_str(), nullptr, SW_SHOW));
        if (started <= 32) {
            // No Internet Explorer: whatever handles the address on this system.
            ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW);
        }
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
    *pMacHash = m_statContext.macHash;
    return true;
}

void CGlobalModule::RestorePendingReferer(const std::wstring& url, const std::wstring&) {
    const std::lock_guard<std::mutex> guard(m_outsideLock);
    // A page opened since is newer: its own report carries it.
    if (m_bRefererPending || url != m_strOutsideUrl) return;
    m_bRefererPending = true;
}
