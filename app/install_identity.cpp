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

namespace {

// The reports carry the GUID as it is stored: anything but the 32 digits a GUID
// is written with could cut or extend them ("#", "&").
bool IsStoredGuid(const std::wstring& text) {
    if (text.size() != 32) return false;
    for (const wchar_t c : text) {
        if (!((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f')))
            return false;
    }
    return true;
}

}  // namespace

std::wstring ReadOrCreateInstallGuid() {
    std::wstring guid = IniReadString(SECTION_INSTALL, KEY_GUID, L"");
    if (!IsStoredGuid(guid)) {
        guid = RemoveAll(CreateGuidString(), L"-");
        IniWriteString(SECTION_INSTALL, KEY_GUID, guid);
    }
    return guid;
}
