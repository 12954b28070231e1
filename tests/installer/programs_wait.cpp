// Waits until no program runs in the Wine prefix but the system's own (those from
// its Windows folder) and this one:  th_programs_wait
// Every round takes a new list of the processes, so a program that starts another
// before it ends (the client its installer, the installer the updated client) is
// followed by the one it started. Each program is waited for through its handle.
// Exit status 0 when none is left within thirty seconds, 1 otherwise.
#include <windows.h>

#include <tlhelp32.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

constexpr DWORD kBoundMs = 30000;

bool StartsWithFolder(const wchar_t* path, const std::wstring& folder) {
    if (std::wcslen(path) <= folder.size() || path[folder.size()] != L'\\') return false;
    for (size_t i = 0; i < folder.size(); ++i) {
        if (std::towlower(path[i]) != std::towlower(folder[i])) return false;
    }
    return true;
}

// A running program outside the Windows folder, other than this one; null when
// there is none.
HANDLE FindProgram(const std::wstring& windowsFolder) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
    HANDLE found = nullptr;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) continue;
        const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                           entry.th32ProcessID);
        if (!process) continue;
        wchar_t image[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(process, 0, image, &size) &&
            !StartsWithFolder(image, windowsFolder)) {
            found = process;
        } else {
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
    return found;
}

}  // namespace

int wmain() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::wstring windowsFolder(windows, length);
    const ULONGLONG end = GetTickCount64() + kBoundMs;
    for (HANDLE process; (process = FindProgram(windowsFolder)) != nullptr;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD waited =
            now < end ? WaitForSingleObject(process, static_cast<DWORD>(end - now)) : WAIT_TIMEOUT;
        CloseHandle(process);
        if (waited != WAIT_OBJECT_0) return 1;
    }
    return 0;
}
