// The client as the installed program runs it, with the scripted browser engine in
// place of the system's, whose pages never load under Wine: every page completes as
// an empty page, so the login form's first completed page queues the version check
// like a player's would. The update prompt is answered with its OK button as soon as
// the box exists; the rest (WinINet, the seal, the installer start, the close) is
// the client's own code.
//
// Built with TH_FAILS_TO_SHOW_LOGIN_PAGE it is a version that fails: it starts as
// the client does, then dies as its login page begins to load, never showing it
// (with TH_FAIL_AT=static in the environment it dies earlier still, while its
// static objects are built: early_death.cpp).
//
// With TH_NOTICE_LOG=<path> in the environment, every "提示" box's text is
// appended to that file (UTF-8, a line each) and the box is answered with OK.
#include "app/client_entry.h"
#include "app/update_trial_start.h"
#include "res/program_resources.h"
#include "tests/support/scripted_web.h"

#include <cwchar>
#include <string>

#ifndef TH_FAILS_TO_SHOW_LOGIN_PAGE
#define TH_FAILS_TO_SHOW_LOGIN_PAGE 0
#endif

namespace {

constexpr UINT kFailedExitCode = 3;
constexpr wchar_t kPromptCaption[] = L"升级提醒";
constexpr wchar_t kNoticeCaption[] = L"提示";
// The static text of a message box.
constexpr int kMessageBoxText = 0xFFFF;

// First of all static objects, as in the program.
CUpdateTrialCount g_updateTrialCount __attribute__((init_priority(101)));

CScriptedWeb* g_web = nullptr;

// Plays the pages' events whenever the message loop has nothing else to do.
void CALLBACK PlayPages(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_web) return;
    if (TH_FAILS_TO_SHOW_LOGIN_PAGE) {
        if (!g_web->Engines().empty()) ExitProcess(kFailedExitCode);
        return;
    }
    g_web->RunPending();
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

void AppendNotice(const wchar_t* text) {
    const std::wstring log = Environment(L"TH_NOTICE_LOG");
    if (log.empty()) return;
    char line[2048] = {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text, -1, line, sizeof(line) - 1, nullptr, nullptr);
    if (length <= 0) return;
    line[length - 1] = '\n';
    const HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
    CloseHandle(file);
}

// Every new window of this process is announced here; the update prompt is
// answered the way a click on OK would, through its own message queue.
void CALLBACK OnWindowCreated(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                              DWORD) {
    if (object != OBJID_WINDOW || child != CHILDID_SELF) return;
    wchar_t name[16] = {};
    wchar_t caption[16] = {};
    GetClassNameW(hwnd, name, 16);
    GetWindowTextW(hwnd, caption, 16);
    if (std::wcscmp(name, L"#32770") != 0) return;
    if (std::wcscmp(caption, kPromptCaption) == 0) PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    if (std::wcscmp(caption, kNoticeCaption) == 0) {
        wchar_t text[512] = {};
        GetDlgItemTextW(hwnd, kMessageBoxText, text, 512);
        AppendNotice(text);
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    UseProgramResources();
    CScriptedWeb web;
    g_web = &web;
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, &OnWindowCreated,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &PlayPages);
    CGlobalModule module(LaunchEnvironment::OfProcess());
    const int exitCode = RunClient(module, instance);
    KillTimer(nullptr, timer);
    if (hook) UnhookWinEvent(hook);
    g_web = nullptr;
    return exitCode;
}
