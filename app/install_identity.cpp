#include "app/install_identity.h"

#include "base/guid_text.h"
#include "base/path_text.h"
#include "app/settings.h"
#include "app/settings_keys.h"

std::wstring ReadOrRecordInstallTime(UnixSeconds now) {
    std::wstring installTime = IniReadString(SECTION_INSTALL, KEY_INSTALLTIME, L"");
    if (installTime.empty()) {
        installTime = FormatTime(L"%Y-%m-%d %H:%M:%S", now);
        IniWriteString(SECTION_INSTALL, KEY_INSTALLTIME, installTime);
    }
    return installTime;
}

std::wstring ReadOrCreateInstallGuid() {
    std::wstring guid = IniReadString(SECTION_INSTALL, KEY_GUID, L"");
    if (guid.empty()) {
        guid = RemoveAll(CreateGuidString(), L"-");
        IniWriteString(SECTION_INSTALL, KEY_GUID, guid);
    }
    return guid;
}
