#include "app/brand_browser.h"
#include "app/data_folder.h"
#include "app/global_module.h"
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

}  // namespace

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
        OpenInSystemBrowser(address);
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
