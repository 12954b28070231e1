/*
 * Builds the portal page addresses on the portal host; only PayUrl takes values, and the others
 * are fixed paths.
 */
#include "app/portal_pages.h"

#include "app/hosts.h"
#include "base/url_text.h"

std::wstring CustomerServiceUrl() {
    return HostUrl(Host::Portal, L"/kefu.html?gid=1042");
}

std::wstring OfficialSiteUrl() {
    return HostUrl(Host::Portal, L"/mrvl.html?frm=tpkv-wd&referer=tpkv");
}

std::wstring ForumUrl() {
    return HostUrl(Host::Portal, L"/bbs.html?gid=1042");
}

std::wstring PayUrl(const std::wstring& serverId, const std::wstring& userName) {
    // Both ids are escaped before insertion; empty ones leave "sid=" and "uid=" with no value.
    return HostUrl(Host::Portal, L"/pay.html?gid=1042&sid=" + EscapeAddressText(serverId) +
                                     L"&uid=" + EscapeAddressText(userName));
}

std::wstring LoginPageUrl() {
    return HostUrl(Host::Portal, L"/mrvl/wd/index.html");
}
