#include "app/brand_browser.h"
#include "app/global_module.h"
#include "app/hosts.h"
#include "app/install_identity.h"
#include "app/launch_mode.h"
#include "app/login_query.h"
#include "app/portal_pages.h"
#include "app/run_counter.h"
#include "app/settings.h"
#include "app/settings_keys.h"

void CGlobalModule::LoadLaunchConfig() {
    m_nRunCount = 0;
    m_strLoginUrl = LoginPageUrl();
    m_strVersionCheckUrl =
        IniReadString(SECTION_COMMON, KEY_VERSIONCHECK,
                      HostUrl(Host::Download, L"/Velmora/mrvl/official/app.ini"));
    m_strVersionDownloadUrl =
        IniReadString(SECTION_COMMON, KEY_VERSIONDOWNLOAD,
                      HostUrl(Host::Download, L"/Velmora/mrvl/official/Videvezazev.exe"));
    m_strRefer = IniReadString(SECTION_COMMON, KEY_REFER, DEFAULT_REFER);
    m_strUid = IniReadString(SECTION_COMMON, KEY_UID, DEFAULT_UID);
    m_nTopMost = IniReadInt(SECTION_COMMON, KEY_TOPMOST, 0);
    m_strBrowserPath = FindBrandBrowser(L"\\VelmoraExplorer.exe");
    {
        const std::lock_guard<std::mutex> guard(m_outsideLock);
        m_bRefererPending = false;
        m_strOutsideUrl.clear();
    }
    const std::wstring installTime = ReadOrRecordInstallTime(m_env.now());

    LoginQueryFields fields;
    fields.refer = m_strRefer;
    fields.uid = m_strUid;
    fields.installDate = InstallDate(installTime);
    fields.currentTime = FormatTime(L"%Y%m%d%H%M%S", m_env.now());
    fields.runCount = GetRunCount();
    m_strLoginUrl = AppendQuery(m_strLoginUrl, BuildLoginQuery(fields));
}

int CGlobalModule::GetRunCount() {
    if (m_nRunCount != 0) return m_nRunCount;
    // Nothing is cached for an uncounted start: every call asks again.
    if (!IsCountedRun(m_env.commandLine)) return m_nRunCount;
    m_nRunCount = NextRunCount(IniReadInt(SECTION_COMMON, KEY_RUNCOUNT, 0));
    IniWriteString(SECTION_COMMON, KEY_RUNCOUNT, std::to_wstring(m_nRunCount));
    return m_nRunCount;
}
