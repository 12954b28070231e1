// The query of the login page's address, which tells the portal who starts the
// client, from which channel, which version, since when it is installed, how often
// it has run and when.
#pragma once

#include <string>

struct LoginQueryFields {
    std::wstring refer;        // referrer code, inserted as stored (made address-safe)
    std::wstring uid;          // channel code, likewise
    std::wstring installDate;  // YYYYMMDD
    int runCount = 0;          // 0 in the modes that do not count
    std::wstring currentTime;  // YYYYMMDDhhmmss
};

// "referer=…&frm=…&version=3000&installtime=…&runcount=…&curtime=…&showlogintype=3",
// followed by "&regtimes=1" on the first counted start.
std::wstring BuildLoginQuery(const LoginQueryFields& fields);

// The install date of an "InstallTime" value: its first 10 characters without "-".
std::wstring InstallDate(const std::wstring& installTime);

// `url` with the query appended after "?", or after "&" when it already has a query.
std::wstring AppendQuery(const std::wstring& url, const std::wstring& query);
