#include "net/update/version_rules.h"

#include "base/client_version.h"
#include "base/path_text.h"
#include "base/text_parse.h"

#include <vector>

int VersionNumber(const std::wstring& text) {
    return StrToInt(RemoveAll(text, L"."));
}

bool IsClientInRange(const std::wstring& range) {
    if (range.empty()) return true;
    std::vector<std::wstring> items;
    SplitString(L",", range, items);
    for (const std::wstring& item : items) {
        if (item.find(L'-') == std::wstring::npos) {
            if (StrToInt(item) == CLIENT_VERSION) return true;
            continue;
        }
        std::vector<std::wstring> ends;
        SplitString(L"-", item, ends);
        if (ends.size() != 2) continue;
        if (StrToInt(ends[0]) <= CLIENT_VERSION && StrToInt(ends[1]) >= CLIENT_VERSION) return true;
    }
    return false;
}

bool ShouldOfferUpgrade(const std::wstring& current, const std::wstring& last,
                        const std::wstring& range) {
    const int remote = VersionNumber(current);
    if (remote == 0) return false;
    return remote > CLIENT_VERSION && VersionNumber(last) < remote && IsClientInRange(range);
}
