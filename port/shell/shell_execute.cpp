// ShellExecuteW and ShellExecuteExW: programs are started with their parameter
// text split as Windows splits a command line; addresses, folders and documents
// go to the desktop's opener, xdg-open, found on $PATH.
#include <port/errors.h>
#include <port/shell.h>

#include "shell/elevation_prompt.h"
#include "sys/command_line.h"
#include "sys/command_line_split.h"
#include "sys/errno_map.h"
#include "sys/path_map.h"
#include "sys/process_start.h"
#include "sys/text_convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cwctype>
#include <string>

namespace {

// What ShellExecuteW returns when it has started something; anything above 32 says so.
constexpr INT_PTR kStarted = 42;

// The result of one execute: the ShellExecuteW code, a Windows error for SetLastError
// (ERROR_SUCCESS when there is none), and the started process, if any.
struct Outcome {
    INT_PTR code = kStarted;
    DWORD error = ERROR_SUCCESS;
    std::shared_ptr<port::ChildProcess> process;
};

Outcome Failure(INT_PTR code, DWORD error) {
    Outcome outcome;
    outcome.code = code;
    outcome.error = error;
    return outcome;
}

// Case-insensitive match of text against a lower-case word; both must end together, so "Open"
// matches "open" but "opener" does not.
bool SameWord(LPCWSTR text, const wchar_t* word) {
    for (; *text != L'\0' && *word != L'\0'; ++text, ++word) {
        if (std::towlower(*text) != static_cast<wint_t>(*word)) return false;
    }
    return *text == *word;
}

// "scheme:" with a scheme of two or more characters: a drive letter is one.
bool IsAddress(const std::wstring& file) {
    const size_t colon = file.find(L':');
    if (colon == std::wstring::npos || colon < 2 || !std::iswalpha(file[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        const wchar_t c = file[i];
        if (!std::iswalnum(c) && c != L'+' && c != L'-' && c != L'.') return false;
    }
    return true;
}

Outcome Start(const std::string& program, const std::vector<std::string>& arguments,
              const std::wstring& commandLine, const std::string& folder) {
    Outcome outcome;
    outcome.process = port::StartProcess(program, arguments, commandLine, folder);
    // A process that fails to start is reported as file not found, with the error StartProcess
    // left behind.
    if (!outcome.process) return Failure(SE_ERR_FNF, GetLastError());
    return outcome;
}

Outcome OpenWithDesktop(const std::string& target) {
    const std::string opener = port::FindOnPath("xdg-open");
    // Without xdg-open on $PATH nothing can open the target, so it has no association.
    if (opener.empty()) return Failure(SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION);
    return Start(opener, {target}, L"xdg-open " + port::QuoteArgument(port::WideFromUtf8(target)),
                 std::string());
}

Outcome Execute(LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory) {
    if (file == nullptr || *file == L'\0') return Failure(SE_ERR_FNF, ERROR_FILE_NOT_FOUND);
    const bool elevate = verb != nullptr && SameWord(verb, L"runas");
    // A null or empty verb means open, and runas runs like open; any other verb has no
    // association.
    if (verb != nullptr && *verb != L'\0' && !elevate && !SameWord(verb, L"open")) {
        return Failure(SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION);
    }
    // Nobody is asked here: "runas" starts the program as this same user.
    if (elevate && port::ElevationRefused()) return Failure(SE_ERR_ACCESSDENIED, ERROR_CANCELLED);
    if (IsAddress(file)) return OpenWithDesktop(port::Utf8FromWide(file));

    const std::wstring folder = directory != nullptr ? directory : L"";
    std::wstring name = file;
    // A name with a folder separator that is neither rooted nor drive-qualified, such as
    // "bin\tool", is taken relative to the given directory; a bare name like "tool" is passed on
    // unchanged.
    const bool relativePath = name.find_first_of(L"\\/") != std::wstring::npos &&
                              name[0] != L'\\' && name[0] != L'/' &&
                              !(name.size() > 1 && name[1] == L':');
    if (relativePath && !folder.empty()) name = folder + L"\\" + name;
    const std::string program = port::ResolveProgram(name);
    struct stat status {};
    if (program.empty()) return Failure(SE_ERR_FNF, ERROR_FILE_NOT_FOUND);
    // A stat failure maps errno to a Windows error, and a missing folder becomes SE_ERR_PNF rather
    // than SE_ERR_FNF.
    if (stat(program.c_str(), &status) != 0) {
        const DWORD error = port::ErrorFromErrno(errno, program);
        return Failure(error == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF, error);
    }
    // Folders, and files without execute permission, are documents: they go to the desktop opener
    // instead of being run.
    if (S_ISDIR(status.st_mode) || access(program.c_str(), X_OK) != 0) {
        return OpenWithDesktop(program);
    }
    // The program sees what Windows would give it: its quoted path, then the parameters.
    std::wstring commandLine = L"\"" + port::WindowsPathFromUnix(program) + L"\"";
    if (parameters != nullptr && *parameters != L'\0')
        commandLine += L" " + std::wstring(parameters);
    // Splitting the built line the Windows way gives the argument vector; word 0, the program's
    // own path, is dropped because the program is passed separately.
    const std::vector<std::wstring> words = port::SplitCommandLine(commandLine);
    std::vector<std::string> arguments;
    for (size_t i = 1; i < words.size(); ++i) arguments.push_back(port::Utf8FromWide(words[i]));
    return Start(program, arguments, commandLine, port::UnixPathFromWindows(folder));
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, INT) {
    const Outcome outcome = Execute(operation, file, parameters, directory);
    // The error is set only on failure, leaving the caller's last error untouched on success.
    if (outcome.error != ERROR_SUCCESS) SetLastError(outcome.error);
    return reinterpret_cast<HINSTANCE>(outcome.code);
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    // A size other than this structure's is refused before anything runs.
    if (info == nullptr || info->cbSize != sizeof(SHELLEXECUTEINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Outcome outcome =
        Execute(info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory);
    info->hInstApp = reinterpret_cast<HINSTANCE>(outcome.code);
    // hProcess stays null unless the caller asked for it with SEE_MASK_NOCLOSEPROCESS and a
    // process was started; an address or document opened through xdg-open yields that xdg-open
    // process.
    info->hProcess = nullptr;
    if (outcome.error != ERROR_SUCCESS) {
        SetLastError(outcome.error);
        return FALSE;
    }
    if ((info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0 && outcome.process) {
        info->hProcess = port::AddHandle(outcome.process);
    }
    return TRUE;
}
