#include "app/settings.h"

#include "app/data_folder.h"
#include "base/platform.h"
#include "base/scoped_handle.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr DWORD kValueChars = 260;

std::wstring ResolveFile(const std::wstring& file) {
    return file.empty() ? GetSettingsPath() : file;
}

// A settings path that names a FIFO, a device or a folder is no settings file:
// the profile functions read nothing from it and write nothing through it, and
// the client goes on with its defaults. The player hears of it once per file.
void TellWhenNotAFile(const std::wstring& path) {
    if (GetLastError() != ERROR_BAD_FILE_TYPE) return;
    static std::mutex lock;
    static std::set<std::wstring> told;
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!told.insert(path).second) return;
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string name(size > 0 ? static_cast<size_t>(size) : 1, '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, &name[0], size, nullptr, nullptr);
    }
    std::fprintf(stderr,
                 "settings: %s is not a regular file: no settings file; going on with the "
                 "defaults, nothing is saved there\n",
                 name.c_str());
    std::fflush(stderr);
}

// A line break would end the value's line and start another one.
std::wstring OneLine(std::wstring value) {
    value.erase(std::remove_if(value.begin(), value.end(),
                               [](wchar_t c) { return c == L'\r' || c == L'\n'; }),
                value.end());
    return value;
}

// The system writes a new or empty INI file in the ANSI code page, where Chinese
// text is lost unless that page is 936; a file that starts with a UTF-16LE
// byte-order mark is kept in UTF-16. Two instances doing this at once both write
// the same two bytes.
void StartUnicodeFile(const std::wstring& path) {
#ifdef _WIN32
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart != 0) return;
    static const unsigned char kByteOrderMark[] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(file.get(), kByteOrderMark, sizeof(kByteOrderMark), &written, nullptr);
#else
    // The Linux profile functions store UTF-8, which holds every character.
    (void)path;
#endif
}

}  // namespace

std::wstring IniReadString(std::wstring section, std::wstring key, std::wstring defaultValue,
                           std::wstring file) {
    const std::wstring path = ResolveFile(file);
    if (path.empty()) return defaultValue.substr(0, kValueChars - 1);
    wchar_t buffer[kValueChars] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                             kValueChars, path.c_str());
    TellWhenNotAFile(path);
    return buffer;
}

void IniWriteString(std::wstring section, std::wstring key, std::wstring value, std::wstring file) {
    const std::wstring path = ResolveFile(file);
    if (path.empty()) return;
    StartUnicodeFile(path);
    if (!WritePrivateProfileStringW(section.c_str(), key.c_str(), OneLine(value).c_str(),
                                    path.c_str())) {
        TellWhenNotAFile(path);
    }
}

int IniReadInt(std::wstring section, std::wstring key, int defaultValue, std::wstring file) {
    const std::wstring path = ResolveFile(file);
    if (path.empty()) return defaultValue;
    const UINT value =
        GetPrivateProfileIntW(section.c_str(), key.c_str(), defaultValue, path.c_str());
    TellWhenNotAFile(path);
    return static_cast<int>(value);
}
