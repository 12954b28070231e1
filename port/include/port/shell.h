// Shell: special folders, starting programs and documents, the tray.
#pragma once

#include <port/wintypes.h>

#define CSIDL_APPDATA 0x001a
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0

// CSIDL_APPDATA is $XDG_DATA_HOME (default ~/.local/share) as a Windows path.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create);

// Splits by the Windows command-line rules; the result is freed with LocalFree.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* numArgs);

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400

// Success is a value above 32; an executable gets the parameter text split by the
// Windows command-line rules; a URL goes to the desktop's default handler.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, INT showCommand);

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
using LPSHELLEXECUTEINFOW = SHELLEXECUTEINFOW*;
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);

// ---- The notification area ----

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004

// An icon is named by its window and id; uFlags says which other fields count.
struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
};
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;

// Adds, changes or deletes an icon; mouse events on it reach its window as the
// callback message (wParam the id, lParam the mouse message), posted. Adding an
// icon that exists, or changing or deleting one that does not, fails.
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);

#define NOTIFYICONDATA NOTIFYICONDATAW
#define Shell_NotifyIcon Shell_NotifyIconW
