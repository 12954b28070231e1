#include "net/save_name.h"

#include "base/path_text.h"

#include <cwctype>

namespace {

// Windows opens a device instead of a file for these names, whatever extension
// follows and with blanks before it ("nul.txt", "COM1 .log").
bool IsDeviceName(const std::wstring& name) {
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (wchar_t& c : stem) c = static_cast<wchar_t>(std::towupper(c));
    if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL" || stem == L"CONIN$" ||
        stem == L"CONOUT$") {
        return true;
    }
    if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0)) {
        return false;
    }
    const wchar_t digit = stem[3];
    // The superscript digits count as well.
    return (digit >= L'0' && digit <= L'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

}  // namespace

std::wstring FileNameFromUrl(const std::wstring& url) {
    // The query and the fragment go first: a "/" inside them names no folder.
    const std::wstring path = url.substr(0, url.find_first_of(L"?#"));
    const size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos) return std::wstring();
    const std::wstring name = path.substr(slash + 1);
    // Windows drops a final dot or blank, so such a name is not the file it seems.
    if (name.empty() || name.back() == L'.' || name.back() == L' ' ||
        name.find(L"..") != std::wstring::npos ||
        name.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos || IsDeviceName(name)) {
        return std::wstring();
    }
    for (wchar_t c : name) {
        if (c < 0x20 || c == 0x7F) return std::wstring();
    }
    return name;
}

std::wstring ComposeSavePath(const std::wstring& savePath, const std::wstring& url,
                             bool appendUrlName, bool uniquePrefix, const std::wstring& guid) {
    if (!appendUrlName && !uniquePrefix) return savePath;
    const std::wstring name = FileNameFromUrl(url);
    if (name.empty()) return std::wstring();
    const std::wstring folder = AddBackslash(savePath);
    return appendUrlName ? folder + name : folder + guid + L"_" + name;
}
