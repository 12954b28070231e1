/*
 * Reads, writes and deletes the per-user Run value named kValueName. CFormGame's
 * start-with-Windows methods go through these helpers, and setting the value passes the running
 * executable's own path.
 */
#include "forms/autostart.h"

#include "base/platform.h"
#include "base/scoped_handle.h"
#include "forms/form_game.h"

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kValueName[] = L"Morvale";

std::wstring ExecutablePath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A full buffer (length == MAX_PATH) means the path may be cut short, so an empty path is
    // returned rather than a truncated one.
    return std::wstring(path, length < MAX_PATH ? length : 0);
}

}  // namespace

std::wstring AutostartCommand(const std::wstring& exePath) {
    return L"\"" + exePath + L"\" /autorun";
}

bool IsAutostartSet() {
    ScopedKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, key.receive()) !=
        ERROR_SUCCESS)
        return false;
    // No data buffer is passed: only whether the value exists matters, so success of the size
    // query is the whole answer.
    DWORD type = 0, size = 0;
    return RegQueryValueExW(key.get(), kValueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

bool SetAutostart(bool enable, const std::wstring& exePath) {
    ScopedKey key;
    // RegCreateKeyExW creates the Run key when it is missing, so enabling also works on a fresh
    // profile.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key.receive(), nullptr) != ERROR_SUCCESS)
        return false;
    if (!enable) return RegDeleteValueW(key.get(), kValueName) == ERROR_SUCCESS;
    const std::wstring command = AutostartCommand(exePath);
    // The byte count includes the terminating null. For a 20-character path, the command is 1 + 20
    // + 10 = 31 characters, plus 1 null gives 32 wide characters, or 64 bytes.
    const auto size = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), kValueName, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(command.c_str()), size) == ERROR_SUCCESS;
}

bool CFormGame::IsStartWithWindows() {
    return IsAutostartSet();
}

bool CFormGame::SetStartWithWindows(bool enable) {
    return SetAutostart(enable, ExecutablePath());
}
