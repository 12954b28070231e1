/*
 * Builds the launch configuration once per start. Addresses and flags come from the settings, with
 * host-based defaults; the brand browser comes from the registry; and counted modes increment the
 * stored run count. The login page address then gets a query made from the referrer, channel,
 * install date, current time and run count.
 */
#include "app/launch_config.h"

#include "app/brand_browser.h"
#include "app/hosts.h"
#include "app/install_identity.h"
#include "app/launch_mode.h"
#include "app/login_query.h"
#include "app/portal_pages.h"
#include "app/run_counter.h"
#include "app/settings.h"
#include "app/settings_keys.h"

namespace {

int CountRun(const std::wstring& commandLine) {
    // Uncounted modes neither read nor write the counter and report 0.
    if (!IsCountedRun(commandLine)) return 0;
    const int count = NextRunCount(IniReadInt(SECTION_COMMON, KEY_RUNCOUNT, 0));
    // Written back before use, so each counted start advances the stored value even if the rest of
    // the start fails.
    IniWriteString(SECTION_COMMON, KEY_RUNCOUNT, std::to_wstring(count));
    return count;
}

}  // namespace

LaunchEnvironment LaunchEnvironment::OfProcess() {
    return LaunchEnvironment{ProcessCommandLine(), &CurrentTime};
}

LaunchConfig ReadLaunchConfig(const LaunchEnvironment& environment) {
    LaunchConfig config;
    config.versionCheckUrl =
        IniReadString(SECTION_COMMON, KEY_VERSIONCHECK,
                      HostUrl(Host::Download, L"/Velmora/mrvl/official/app.ini"));
    config.versionDownloadUrl =
        IniReadString(SECTION_COMMON, KEY_VERSIONDOWNLOAD,
                      HostUrl(Host::Download, L"/Velmora/mrvl/official/Videvezazev.exe"));
    config.refer = IniReadString(SECTION_COMMON, KEY_REFER, DEFAULT_REFER);
    config.uid = IniReadString(SECTION_COMMON, KEY_UID, DEFAULT_UID);
    // Only exactly 1 turns on top-most windows; any other number, including a missing key, leaves
    // it off.
    config.topMost = IniReadInt(SECTION_COMMON, KEY_TOPMOST, 0) == 1;
    config.brandBrowserPath = FindBrandBrowser(L"\\VelmoraExplorer.exe");
    // Recorded whatever the mode, so even an uncounted first start writes the install time.
    const std::wstring installTime = ReadOrRecordInstallTime(environment.now());
    config.runCount = CountRun(environment.commandLine);

    LoginQueryFields fields;
    fields.refer = config.refer;
    fields.uid = config.uid;
    fields.installDate = InstallDate(installTime);
    // now() is read a second time here, so the query's current time and a newly recorded install
    // time come from separate clock reads.
    fields.currentTime = FormatTime(L"%Y%m%d%H%M%S", environment.now());
    fields.runCount = config.runCount;
    config.loginUrl = AppendQuery(LoginPageUrl(), BuildLoginQuery(fields));
    return config;
}
