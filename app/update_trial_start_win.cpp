#include "app/update_trial_start.h"

#include "app/data_folder.h"
#include "app/launch_mode.h"
#include "app/update_trial.h"
#include "base/scoped_handle.h"

#include <string>

namespace {

// Written once by the count, before any thread but the first exists.
bool g_bStartCounted = false;
// The watch's timer while it runs (user-interface thread).
UINT_PTR g_healthTimer = 0;

std::wstring ProgramPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

// Starts the program at `path` with `commandLine`; true when it started.
bool StartProgram(const std::wstring& path, const std::wstring& commandLine) {
    // The system may write into the command line: it gets a buffer of its own.
    std::wstring buffer = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    const ScopedHandle processHandle(process.hProcess);
    const ScopedHandle threadHandle(process.hThread);
    return true;
}

// Once per process, whichever comes first: the loop's time or a clean end.
void StartWasHealthy() {
    static bool s_bDone = false;
    if (s_bDone) return;
    s_bDone = true;
    const std::wstring program = ProgramPath();
    if (program.empty()) return;
    RemoveReplacedProgram(program);
    const std::wstring iniPath = GetLastUpgradeIniPath();
    if (g_bStartCounted) ConfirmTrial(iniPath, program);
    RemoveInstallerCopies(iniPath, GetUpgradeFolder());
}

void TellOfRollback() {
    const std::wstring left = TakeRollbackNotice(GetLastUpgradeIniPath());
    if (left.empty()) return;
    const std::wstring text = L"新版本 " + left + L" 没能正常启动，已恢复为之前的版本。";
    MessageBoxW(GetActiveWindow(), text.c_str(), L"提示", MB_OK | MB_ICONINFORMATION);
}

void CALLBACK OnLoopRanLongEnough(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_healthTimer = 0;
    StartWasHealthy();
    TellOfRollback();
}

}  // namespace

CUpdateTrialCount::CUpdateTrialCount() {
    // Install, uninstall and show-desktop runs are the installer's and the
    // shell's: they neither count nor confirm.
    const std::wstring commandLine = ProcessCommandLine();
    if (GetLaunchMode(commandLine) != LaunchMode::Normal) return;
    const std::wstring program = ProgramPath();
    const std::wstring iniPath = GetLastUpgradeIniPath();
    if (program.empty() || iniPath.empty()) return;
    switch (BeginTrialStart(iniPath, program)) {
        case TrialStart::None:
            return;
        case TrialStart::Counted:
            g_bStartCounted = true;
            return;
        case TrialStart::RolledBack:
            // Should the previous version not start, this one runs on: the player
            // is never left with nothing.
            if (StartProgram(program, commandLine)) ExitProcess(0);
            return;
    }
}

CStartHealthWatch::CStartHealthWatch() {
    g_healthTimer = SetTimer(nullptr, 0, kHealthyStartMs, &OnLoopRanLongEnough);
}

CStartHealthWatch::~CStartHealthWatch() {
    if (g_healthTimer) KillTimer(nullptr, g_healthTimer);
    g_healthTimer = 0;
}

void CStartHealthWatch::RunEnded(int exitCode) {
    if (exitCode == 0) StartWasHealthy();
}
