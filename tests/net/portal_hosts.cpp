#include "tests/net/portal_hosts.h"

#include "app/settings.h"
#include "app/settings_keys.h"
#include "tests/support/portal_run.h"

std::wstring PortalHost() {
    return L"127.0.0.1:" + std::to_wstring(portal_run::Port());
}

void PointHostsAtPortal() {
    for (const wchar_t* key :
         {L"Portal", L"Login", L"GameServer", L"WeChat", L"Download", L"Stat", L"UnionStat"}) {
        IniWriteString(SECTION_HOSTS, key, PortalHost());
    }
}
