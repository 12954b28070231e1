// Waits until no window of the client is left, as an installer script needs before
// it removes or replaces the client's files:
//   th_client_wait wait     only waits
//   th_client_wait close    first asks every running client to close
//   th_client_wait open     waits instead until a client has a window
// Each window's process is waited for through its handle, not by looking again
// later. Exit status 0 when no client is left (a client has a window) within
// twenty seconds, 1 otherwise.
#include "forms/messages.h"

#include <cwchar>

namespace {

constexpr wchar_t kWindowClass[] = L"TovraHavlen";
constexpr DWORD kBoundMs = 20000;
// Another process's new window wakes nothing here: it is looked for this often.
constexpr DWORD kLookEveryMs = 50;

// Outside programs may post this to the login window; the other windows of the
// class ignore it.
BOOL CALLBACK AskToClose(HWND hwnd, LPARAM) {
    wchar_t name[64] = {};
    if (GetClassNameW(hwnd, name, 64) > 0 && std::wcscmp(name, kWindowClass) == 0) {
        PostMessageW(hwnd, UM_CLOSELOGIN, 0, 0);
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 || (std::wcscmp(argv[1], L"wait") != 0 && std::wcscmp(argv[1], L"close") != 0 &&
                      std::wcscmp(argv[1], L"open") != 0)) {
        std::fwprintf(stderr, L"usage: th_client_wait wait|close|open\n");
        return 2;
    }
    const ULONGLONG end = GetTickCount64() + kBoundMs;
    if (std::wcscmp(argv[1], L"open") == 0) {
        while (!FindWindowW(kWindowClass, nullptr)) {
            if (GetTickCount64() >= end) return 1;
            Sleep(kLookEveryMs);
        }
        return 0;
    }
    if (std::wcscmp(argv[1], L"close") == 0) EnumWindows(&AskToClose, 0);
    for (HWND window; (window = FindWindowW(kWindowClass, nullptr)) != nullptr;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return 1;
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
        // A window whose process is already gone disappears with it.
        if (process == nullptr) continue;
        const DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(end - now));
        CloseHandle(process);
        if (waited != WAIT_OBJECT_0) return 1;
    }
    return 0;
}
