// Waits until a file or folder no longer exists:  th_path_gone PATH
// The uninstaller works on from a copy of itself after the first one returned, so
// a script learns that it is done from the folder's disappearance. The parent
// folder's change notification wakes the wait; it gives up after twenty seconds.
// Exit status 0 when the path is gone, 1 otherwise.
#include <windows.h>

#include <shlwapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kBoundMs = 20000;

std::wstring ParentOf(const std::wstring& path) {
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? L"." : path.substr(0, cut);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: th_path_gone PATH\n");
        return 2;
    }
    const std::wstring path = argv[1];
    HANDLE change = FindFirstChangeNotificationW(
        ParentOf(path).c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
    if (change == INVALID_HANDLE_VALUE) return PathFileExistsW(path.c_str()) ? 1 : 0;
    const ULONGLONG end = GetTickCount64() + kBoundMs;
    int status = 1;
    // Looked at after the watch is set, so a removal in between is not missed.
    while (true) {
        if (!PathFileExistsW(path.c_str())) {
            status = 0;
            break;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end ||
            WaitForSingleObject(change, static_cast<DWORD>(end - now)) != WAIT_OBJECT_0 ||
            !FindNextChangeNotification(change)) {
            break;
        }
    }
    FindCloseChangeNotification(change);
    return status;
}
