/*
 * Windows process calls on top of POSIX. CreateProcessW splits the command line and turns the
 * program into a Unix path. It then starts the program with the remaining words as arguments and
 * records the child in the handle table. GetExitCodeProcess reads that child's exit code under the
 * shared wait lock.
 */
#include <port/errors.h>
#include <port/process.h>

#include "sys/command_line_split.h"
#include "sys/path_map.h"
#include "sys/process_start.h"
#include "sys/text_convert.h"

#include <unistd.h>

namespace {
// The handle that stands for the calling process.
HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}  // namespace

// This is a fixed pseudo-handle with the value -1, not an entry in the handle table.
HANDLE GetCurrentProcess() {
    return kCurrentProcess;
}

// The Windows process id is the Unix pid.
DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR currentDirectory,
                    LPSTARTUPINFOW, LPPROCESS_INFORMATION processInformation) {
    if (applicationName == nullptr && commandLine == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Without a command line the program's name is the whole command line.
    const std::wstring line = commandLine != nullptr ? commandLine : applicationName;
    // SplitCommandLine always yields the program word, even for an empty line, so front() below is
    // safe to call.
    std::vector<std::wstring> words = port::SplitCommandLine(line);
    // An application name is taken as it is, never searched for.
    const std::string program = applicationName != nullptr
                                    ? port::UnixPathFromWindows(applicationName)
                                    : port::ResolveProgram(words.front());
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::vector<std::string> arguments;
    // The program word is dropped. The other words go to the child in UTF-8, and the unsplit line
    // is passed beside them.
    for (size_t i = 1; i < words.size(); ++i) arguments.push_back(port::Utf8FromWide(words[i]));
    // An empty folder string means the caller gave no current directory.
    const std::string folder =
        currentDirectory != nullptr ? port::UnixPathFromWindows(currentDirectory) : std::string();
    const auto child = port::StartProcess(program, arguments, line, folder);
    if (!child) return FALSE;
    if (processInformation != nullptr) {
        // The primary thread ends with the program, so it shares the program's object.
        processInformation->hProcess = port::AddHandle(child);
        // Each AddHandle gives a separate handle to the same child, and each handle is closed on
        // its own.
        processInformation->hThread = port::AddHandle(child);
        processInformation->dwProcessId = static_cast<DWORD>(child->pid());
        // There is no separate thread, so the thread id repeats the pid.
        processInformation->dwThreadId = static_cast<DWORD>(child->pid());
    }
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    const auto child = port::LookupHandleAs<port::ChildProcess>(process);
    if (!child || exitCode == nullptr) {
        // A known handle with a null output pointer is a bad parameter. An unknown handle is a bad
        // handle.
        SetLastError(child ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The exit code is read under the same mutex that event.cpp holds while it changes wait state.
    std::lock_guard<std::mutex> lock(port::WaitLock());
    *exitCode = child->exitCode_;
    return TRUE;
}
