#include "app/settings.h"

#include "app/data_folder.h"
#include "base/platform.h"
#include "base/scoped_handle.h"

#include <algorithm>

namespace {

constexpr DWORD kValueChars = 260;
// Our settings and version files hold a few hundred bytes; one this large was not
// written by us, and reading it on every setting would stall the client.
constexpr ULONGLONG kMaxFileBytes = 1024 * 1024;

std::wstring ResolveFile(const std::wstring& file) {
    return file.empty() ? GetSettingsPath() : file;
}

bool IsOversized(const std::wstring& path) {
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    DWORD high = 0;
    SetLastError(ERROR_SUCCESS);
    const DWORD low = GetFileSize(file.get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return false;
    return (static_cast<ULONGLONG>(high) << 32 | low) > kMaxFileBytes;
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
    // A damaged file reads like a missing one.
    if (path.empty() || IsOversized(path)) return defaultValue.substr(0, kValueChars - 1);
    wchar_t buffer[kValueChars] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                             kValueChars, path.c_str());
    return buffer;
}

void IniWriteString(std::wstring section, std::wstring key, std::wstring value, std::wstring file) {
    const std::wstring path = ResolveFile(file);
    if (path.empty()) return;
    // A damaged file is put aside, not rewritten: the value starts a new file.
    if (IsOversized(path)) {
        MoveFileExW(path.c_str(), (path + L".damaged").c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    StartUnicodeFile(path);
    WritePrivateProfileStringW(section.c_str(), key.c_str(), OneLine(value).c_str(), path.c_str());
}

int IniReadInt(std::wstring section, std::wstring key, int defaultValue, std::wstring file) {
    const std::wstring path = ResolveFile(file);
    if (path.empty() || IsOversized(path)) return defaultValue;
    return static_cast<int>(
        GetPrivateProfileIntW(section.c_str(), key.c_str(), defaultValue, path.c_str()));
}
