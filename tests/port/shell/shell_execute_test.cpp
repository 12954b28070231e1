// ShellExecuteW and ShellExecuteExW: return values, parameter text split by the
// Windows rules, the "runas" verb, and waiting on the started program.
#include "base/platform.h"

#include "tests/support/probe_record.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

INT_PTR Result(HINSTANCE instance) {
    return reinterpret_cast<INT_PTR>(instance);
}

// The outcome of one ShellExecuteExW call; exitCode stays 0 when no process was started or waited
// on.
struct Started {
    BOOL ok = FALSE;
    DWORD error = 0;
    INT_PTR code = 0;
    DWORD exitCode = 0;
};

// SEE_MASK_FLAG_NO_UI keeps failures from showing dialogs; the error and hInstApp are read
// straight after the call, and the process is waited on for up to 60 seconds so its output file is
// complete before the caller reads it.
Started RunAndWait(const wchar_t* verb, const std::wstring& file, const std::wstring& parameters) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = verb;
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    Started started;
    SetLastError(0);
    started.ok = ShellExecuteExW(&info);
    started.error = GetLastError();
    started.code = Result(info.hInstApp);
    // Only a successful call with a process handle is waited on; the handle is closed here, so
    // callers never own it.
    if (started.ok && info.hProcess != nullptr) {
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 60000), WAIT_OBJECT_0);
        GetExitCodeProcess(info.hProcess, &started.exitCode);
        CloseHandle(info.hProcess);
    }
    return started;
}

// The probe's exit code is the number of arguments it got, and its first recorded line is the
// whole command line, which is why the check below skips it. In the second case, two backslashes
// before a quote become one backslash and the quote opens a quoted part, so a\\"b c" becomes the
// single argument a\b c.
TEST(ShellExecuteEx, StartsAProgramWithItsParametersSplitAsWindowsDoes) {
    ScratchFolder folder;
    const std::wstring probe = ProgramBesideTest(L"winapi_probe");
    const std::wstring out = folder.Path(L"out.txt");
    const struct {
        const wchar_t* verb;
        std::wstring parameters;
        std::vector<std::wstring> arguments;
    } cases[] = {
        {nullptr, L"http://host/a b?x=1 " + out, {L"http://host/a", L"b?x=1", out}},
        {L"open", L"\"two words\" a\\\\\"b c\" " + out, {L"two words", L"a\\b c", out}},
        {L"runas", L"/S /ZUUPGRADE " + out, {L"/S", L"/ZUUPGRADE", out}},
        {L"open", L"中文 " + out, {L"中文", out}},
    };
    for (const auto& c : cases) {
        const Started started = RunAndWait(c.verb, probe, c.parameters);
        ASSERT_TRUE(started.ok) << c.parameters << L" error " << started.error;
        EXPECT_GT(started.code, 32) << c.parameters;
        EXPECT_EQ(started.exitCode, c.arguments.size()) << c.parameters;
        const std::vector<std::wstring> recorded = ProbeRecord(folder, L"out.txt");
        ASSERT_FALSE(recorded.empty()) << c.parameters;
        EXPECT_EQ(std::vector<std::wstring>(recorded.begin() + 1, recorded.end()), c.arguments)
            << c.parameters;
    }
}

// Both a bare name, which is searched for, and a full path that does not exist must fail the same
// way.
TEST(ShellExecute, AProgramThatIsNotThereIsFileNotFound) {
    ScratchFolder folder;
    const std::wstring missing[] = {
        L"tovrahavlen-no-such-program",
        folder.Path(L"missing.exe"),
    };
    for (const std::wstring& file : missing) {
        EXPECT_EQ(Result(ShellExecuteW(nullptr, L"open", file.c_str(), L"http://host/", nullptr,
                                       SW_SHOW)),
                  SE_ERR_FNF)
            << file;
        // ShellExecuteExW reports the failure twice: ERROR_FILE_NOT_FOUND as the last error and
        // SE_ERR_FNF in hInstApp.
        const Started started = RunAndWait(L"open", file, L"");
        EXPECT_FALSE(started.ok) << file;
        EXPECT_EQ(started.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << file;
        EXPECT_EQ(started.code, SE_ERR_FNF) << file;
    }
}

}  // namespace
