#include "app/hosts.h"

#include "app/settings.h"
#include "app/settings_keys.h"

namespace {

struct HostEntry {
    const wchar_t* key;
    const wchar_t* defaultHost;
};

// In the order of the enumeration.
constexpr HostEntry kHosts[] = {
    {L"Portal", L"www.velmora.com"},        {L"Login", L"passport.velmora.com"},
    {L"GameServer", L"mrvl.velmora.com"},   {L"WeChat", L"wx.velmora.com"},
    {L"Download", L"download.velmora.com"}, {L"Stat", L"stat.velmora.com"},
    {L"UnionStat", L"union.velmora.com"},
};

bool IsHostText(const std::wstring& text) {
    if (text.empty()) return false;
    for (const wchar_t c : text) {
        const bool alnum =
            (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
        if (!alnum && c != L'.' && c != L'-' && c != L'_' && c != L':' && c != L'[' && c != L']') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::wstring GetHost(Host host) {
    const HostEntry& entry = kHosts[static_cast<int>(host)];
    const std::wstring value = IniReadString(SECTION_HOSTS, entry.key, entry.defaultHost);
    return IsHostText(value) ? value : entry.defaultHost;
}

std::wstring HostUrl(Host host, const std::wstring& path) {
    return L"http://" + GetHost(host) + path;
}
