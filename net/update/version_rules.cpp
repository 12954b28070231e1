/*
 * Offers a verified remote version only when it is above this client's own version, above the last
 * recorded version, and the client's number lies in the range. Recorded text is narrowed to ASCII
 * and read with the manifest's own version parser, so unreadable text counts as no record.
 */
#include "net/update/version_rules.h"

#include "base/client_version.h"
#include "base/text_parse.h"
#include "net/update/manifest_text.h"

bool IsClientInRange(const std::wstring& range) {
    if (range.empty()) return true;
    std::vector<std::wstring> items;
    SplitString(L",", range, items);
    for (const std::wstring& item : items) {
        if (item.find(L'-') == std::wstring::npos) {
            // Worked example: for client 9 and range "5,8-10", the item 5 does not equal 9, while
            // 8 ≤ 9 ≤ 10, so the result is true.
            if (StrToInt(item) == CLIENT_VERSION) return true;
            continue;
        }
        std::vector<std::wstring> ends;
        SplitString(L"-", item, ends);
        // An item that does not split into exactly two ends is skipped rather than refusing the
        // whole range.
        if (ends.size() != 2) continue;
        if (StrToInt(ends[0]) <= CLIENT_VERSION && StrToInt(ends[1]) >= CLIENT_VERSION) return true;
    }
    return false;
}

bool ParseRecordedVersion(const std::wstring& recorded, std::vector<std::uint32_t>* components) {
    std::string text;
    // A non-ASCII character becomes '?', which the version parser rejects, so such text stands for
    // no version instead of a mangled one.
    for (const wchar_t c : recorded) text += c < 0x80 ? static_cast<char>(c) : '?';
    return ParseVersionText(text, components);
}

bool ShouldOfferVersion(const std::vector<std::uint32_t>& remote, const std::wstring& lastVerified,
                        const std::wstring& range) {
    std::vector<std::uint32_t> client;
    ParseVersionText(CLIENT_VERSION_TEXT, &client);
    if (CompareVersions(remote, client) <= 0) return false;
    // Only this client writes the last version, and only a verified one.
    std::vector<std::uint32_t> last;
    // An unreadable record does not block the offer; only a readable last version at or above
    // remote does.
    if (ParseRecordedVersion(lastVerified, &last) && CompareVersions(remote, last) <= 0)
        return false;
    return IsClientInRange(range);
}

bool NamesVersion(const std::wstring& recorded, const std::vector<std::uint32_t>& remote) {
    std::vector<std::uint32_t> version;
    return ParseRecordedVersion(recorded, &version) && CompareVersions(version, remote) == 0;
}
