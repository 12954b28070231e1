#include "app/brand_browser.h"
#include "app/data_folder.h"
#include "app/global_module.h"
#include "base/outside_address.h"
#include "app/portal_pages.h"

void CGlobalModule::OpenUrlOutside(const std::wstring& url) {
    const std::wstring address = OutsideAddress(url);
    if (address.empty()) return;
    // Tested at every call: the browser may have been uninstalled meanwhile.
    const std::wstring& browser = m_config.brandBrowserPath;
    const bool brandBrowser = !browser.empty() && PathFileExistsW(browser.c_str());
    m_strOutsideUrl = address;
    if (brandBrowser) {
        ShellOpen(browser, address);
    } else {
        const auto started = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", L"iexplore", address.c_str(), nullptr, SW_SHOW));
        if (started <= 32) {
            // No Internet Explorer: whatever handles the address on this system.
            ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW);
        }
    }
    m_reports.SendBrowserReport(address, brandBrowser);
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
