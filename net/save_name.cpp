#include "net/save_name.h"

#include "base/path_text.h"

std::wstring FileNameFromUrl(const std::wstring& url) {
    // The query and the fragment go first: a "/" inside them names no folder.
    const std::wstring path = url.substr(0, url.find_first_of(L"?#"));
    const size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos) return std::wstring();
    const std::wstring name = path.substr(slash + 1);
    if (name.empty() || name == L"." || name.find(L"..") != std::wstring::npos ||
        name.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos) {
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
