/*
 * Resolves each deployment host from the "Hosts" settings section, falling back to a compiled
 * default, and builds addresses on it. The kHosts table is indexed by the enumeration's value.
 * IsOnPortalHosts compares an address's host against every entry as currently resolved.
 */
#include "app/hosts.h"

#include "app/settings.h"
#include "app/settings_keys.h"
#include "base/address_rules.h"
#include "base/ascii_text.h"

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
        const bool alnum = IsAsciiAlpha(c) || IsAsciiDigit(c);
        // Any other character, such as "/", "?", "@" or a blank, rejects the whole value.
        if (!alnum && c != L'.' && c != L'-' && c != L'_' && c != L':' && c != L'[' && c != L']') {
            return false;
        }
    }
    return true;
}

struct HostSetting {
    std::wstring scheme;  // "http://" or "https://"
    std::wstring host;
};

// Removes `scheme` (lower case, in any case in `value`) from the front of `value`.
bool TakeScheme(std::wstring* value, const std::wstring& scheme) {
    if (value->size() <= scheme.size() || !StartsWithAsciiNoCase(*value, scheme)) return false;
    value->erase(0, scheme.size());
    return true;
}

HostSetting ReadHost(Host host) {
    // Indexing by the enumerator's value requires kHosts to list every Host in declaration order.
    const HostEntry& entry = kHosts[static_cast<int>(host)];
    std::wstring value = IniReadString(SECTION_HOSTS, entry.key, entry.defaultHost);
    const bool https = TakeScheme(&value, L"https://");
    if (!https) TakeScheme(&value, L"http://");
    if (!IsHostText(value)) return {L"http://", entry.defaultHost};
    return {https ? L"https://" : L"http://", value};
}

}  // namespace

std::wstring GetHost(Host host) {
    return ReadHost(host).host;
}

std::wstring HostUrl(Host host, const std::wstring& path) {
    const HostSetting setting = ReadHost(host);
    return setting.scheme + setting.host + path;
}

bool IsOnPortalHosts(const std::wstring& url) {
    const std::wstring host = AddressHost(url);
    if (host.empty()) return false;
    for (size_t i = 0; i < sizeof(kHosts) / sizeof(kHosts[0]); ++i) {
        // Every entry is resolved anew on each call, and both sides go through AddressHost, so
        // they are parsed the same way.
        if (AddressHost(HostUrl(static_cast<Host>(i), L"/")) == host) return true;
    }
    return false;
}
