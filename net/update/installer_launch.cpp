#include "net/update/installer_launch.h"

#include "base/platform.h"
#include "base/scoped_handle.h"

#include <cwchar>

bool LaunchInstaller(const std::wstring& path, bool elevated) {
    if (elevated) {
        // The system may write into the command line: it gets a buffer of its own.
        wchar_t commandLine[64] = {};
        std::wcscpy(commandLine, L" /S /ZUUPGRADE");
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(path.c_str(), commandLine, nullptr, nullptr, FALSE,
                            CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                            &startup, &process)) {
            return false;
        }
        // The installer runs on by itself; its handles are not needed.
        const ScopedHandle processHandle(process.hProcess);
        const ScopedHandle threadHandle(process.hThread);
        return true;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.lpParameters = L"/S /ZUUPGRADE";
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}
