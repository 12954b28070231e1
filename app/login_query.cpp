/*
 * Builds the login page's query from the stored fields and joins a query onto an address;
 * InstallDate derives the date field from a stored install time.
 */
#include "app/login_query.h"

#include "base/client_version.h"
#include "base/path_text.h"
#include "base/url_text.h"

std::wstring BuildLoginQuery(const LoginQueryFields& fields) {
    std::wstring query =
        L"referer=" + EscapeAddressText(fields.refer) + L"&frm=" + EscapeAddressText(fields.uid) +
        L"&version=" + std::to_wstring(CLIENT_VERSION) + L"&installtime=" +
        EscapeAddressText(fields.installDate) + L"&runcount=" + std::to_wstring(fields.runCount) +
        L"&curtime=" + fields.currentTime + L"&showlogintype=3";
    // Only a run count of exactly 1 adds "&regtimes=1"; 0 (uncounted modes) and later starts add
    // nothing.
    if (fields.runCount == 1) query += L"&regtimes=1";
    return query;
}

std::wstring InstallDate(const std::wstring& installTime) {
    return RemoveAll(installTime.substr(0, 10), L"-");
}

std::wstring AppendQuery(const std::wstring& url, const std::wstring& query) {
    // An address with any "?" gets "&", whatever follows it.
    return url + (url.find(L'?') == std::wstring::npos ? L"?" : L"&") + query;
}
