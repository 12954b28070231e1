// Addresses from the portal and from redirects are cracked into the parts a
// request is made of, and the file a download is saved to is named after them.
// The parts must come from the address itself, and a save name must stay inside
// its folder: no separator, no "..", no device name, nothing Windows changes.
#include "base/path_text.h"
#include "fuzz/fuzz_support.h"
#include "net/save_name.h"
#include "net/url_parts.h"
#include "sys/text_convert.h"

#include <cwctype>
#include <string>

namespace {

using fuzz::Require;

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    for (size_t i = 0; prefix[i] != L'\0'; ++i) {
        if (i >= text.size() || static_cast<wchar_t>(std::towlower(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Keeps the part before the first dot, drops blanks at its end and upper-cases it. For example,
// "com1.txt" becomes "COM1" and "nul .log" becomes "NUL", and both count as devices. COM and LPT
// names need exactly one further character, either a decimal digit or one of the three other
// characters listed.
bool IsDevice(std::wstring stem) {
    stem = stem.substr(0, stem.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (wchar_t& c : stem) c = static_cast<wchar_t>(std::towupper(c));
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL"}) {
        if (stem == device) return true;
    }
    return stem.size() == 4 && (stem.rfind(L"COM", 0) == 0 || stem.rfind(L"LPT", 0) == 0) &&
           ((stem[3] >= L'0' && stem[3] <= L'9') || stem[3] == 0xB9 || stem[3] == 0xB2 ||
            stem[3] == 0xB3);
}

void CheckSaveName(const std::wstring& name, const std::wstring& url) {
    // An empty name means the address gave no save name, so there is nothing to check.
    if (name.empty()) return;
    Require(url.find(name) != std::wstring::npos, "the name comes from the address");
    Require(name.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos, "no separator in a name");
    Require(name.find(L"..") == std::wstring::npos, "no parent folder in a name");
    Require(name.back() != L'.' && name.back() != L' ', "no name Windows would shorten");
    Require(!IsDevice(name), "no device name");
    for (const wchar_t c : name) Require(c >= 0x20 && c != 0x7F, "no control character");
    // A save name put behind a plain address must come out unchanged, so taking the name again
    // from its own output changes nothing.
    Require(FileNameFromUrl(L"http://h/" + name) == name, "a save name is its own name");
}

void CheckCrack(const std::wstring& url) {
    UrlParts parts;
    if (!parts.Crack(url)) return;
    Require(StartsWithNoCase(url, L"http://") || StartsWithNoCase(url, L"https://"),
            "only web addresses crack");
    const std::wstring host = parts.host;
    const std::wstring path = parts.path;
    Require(!host.empty() && url.find(host) != std::wstring::npos, "the host is in the address");
    // Together with the comparison below, this requires the path to be a suffix of the address:
    // the text after the host, starting at its first '/', '?' or '#'.
    Require(path.empty() || url.size() >= path.size(), "the path is in the address");
    if (!path.empty()) {
        Require(url.compare(url.size() - path.size(), path.size(), path) == 0,
                "the path ends the address");
        Require(path[0] == L'/' || path[0] == L'?' || path[0] == L'#', "a path starts the rest");
    }
    Require(host.find_first_of(L"/?#@") == std::wstring::npos, "the host is one name");
}

}  // namespace

// The input is "address \0 folder \0 prefix", the address as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto inputs = fuzz::Parts(data, size, 3);
    // The same bytes are read both as UTF-8 and one character per byte, so that characters invalid
    // in UTF-8 still reach the cracker.
    for (const std::wstring& url : {port::WideFromUtf8(inputs[0]), fuzz::Widen(inputs[0])}) {
        CheckCrack(url);
        const std::wstring name = FileNameFromUrl(url);
        CheckSaveName(name, url);

        const std::wstring folder = port::WideFromUtf8(inputs[1]);
        const std::wstring guid = port::WideFromUtf8(inputs[2]);
        for (const bool append : {false, true}) {
            for (const bool unique : {false, true}) {
                // All four flag combinations are tried. With neither flag set, the folder itself
                // must come back.
                const std::wstring saved = ComposeSavePath(folder, url, append, unique, guid);
                if (!append && !unique) {
                    Require(saved == folder, "a plain file is saved where it is told");
                    continue;
                }
                // A path is composed exactly when FileNameFromUrl found a name, so an address with
                // no usable name is never saved under a flag.
                Require(saved.empty() == name.empty(), "saved only under a safe name");
                if (saved.empty()) continue;
                // The saved path must begin with the folder and a backslash and end with the name
                // taken from the address.
                const std::wstring inside = AddBackslash(folder);
                Require(saved.compare(0, inside.size(), inside) == 0, "saved inside the folder");
                Require(saved.compare(saved.size() - name.size(), name.size(), name) == 0,
                        "saved under the address's name");
            }
        }
    }
    return 0;
}
