// Command lines: splitting by the Windows rules, and CreateProcessW handing the
// started program exactly the text it was given.
#include "base/platform.h"

#include "tests/support/probe_record.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The array from CommandLineToArgvW is copied into strings and released with LocalFree; a null
// result gives an empty vector, which no test case expects.
std::vector<std::wstring> Split(const wchar_t* line) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(line, &count);
    std::vector<std::wstring> words;
    if (arguments == nullptr) return words;
    for (int i = 0; i < count; ++i) words.emplace_back(arguments[i]);
    LocalFree(arguments);
    return words;
}

TEST(CommandLineToArgv, SplitsByTheWindowsRules) {
    const struct {
        const wchar_t* line;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"prog a b", {L"prog", L"a", L"b"}},
        {L"prog\ta   b  ", {L"prog", L"a", L"b"}},
        {L"\"C:\\Program Files\\x.exe\" /S /ZUUPGRADE",
         {L"C:\\Program Files\\x.exe", L"/S", L"/ZUUPGRADE"}},
        {L"C:\\dir\\x.exe \"two words\" c", {L"C:\\dir\\x.exe", L"two words", L"c"}},
        {L"p a\\\\b c\\", {L"p", L"a\\\\b", L"c\\"}},
        {L"p a\\\"b", {L"p", L"a\"b"}},
        {L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},
        {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},
        {L"p \"\" x", {L"p", L"", L"x"}},
        {L"p \"unterminated arg", {L"p", L"unterminated arg"}},
        {L"p x\"y z\"w", {L"p", L"xy zw"}},
        {L"p \"a\"\"b c\" d", {L"p", L"a\"b", L"c d"}},
        {L"p \"a\"\"\"b", {L"p", L"a\"b"}},
        {L"p a\"\"b", {L"p", L"ab"}},
        {L"\"a b\"c d", {L"a b", L"c", L"d"}},
        {L" p", {L"", L"p"}},
        {L"p http://host/a?b=1&c=2", {L"p", L"http://host/a?b=1&c=2"}},
        {L"p 中文 \"游 戏\"", {L"p", L"中文", L"游 戏"}},
    };
    // Backslashes are literal unless they come before a quote, as in "a\\b c\" staying unchanged.
    // The program word follows a simpler rule than the rest: in "\"a b\"c d" it ends at the
    // closing quote, so c is a word of its own, while "x\"y z\"w" later on the line joins into xy
    // zw. A leading space gives an empty program word.
    for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.words) << c.line;
}

// An empty line gives the running program's own path as the only word, compared here with what
// GetModuleFileNameW reports.
TEST(CommandLineToArgv, AnEmptyLineIsTheProgramAlone) {
    const std::vector<std::wstring> words = Split(L"");
    ASSERT_EQ(words.size(), 1u);
    WCHAR self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_EQ(words[0], std::wstring(self, length));
}

TEST(CreateProcess, TheProgramSeesExactlyTheGivenCommandLine) {
    ScratchFolder folder;
    const std::wstring probe = ProgramBesideTest(L"winapi_probe");
    const std::wstring output = folder.Path(L"out.txt");
    // The first line starts with a space, so its program word is empty; the second has runs of
    // spaces, backslashes, an escaped quote and non-ASCII text that must reach the probe
    // unchanged.
    const std::wstring lines[] = {
        L" /S /ZUUPGRADE " + output,
        L"probe   \"two  words\" back\\\\slash \"q\\\"uote\" 中文 " + output,
    };
    for (const std::wstring& line : lines) {
        // CreateProcessW may write into the command line buffer, so it gets a writable copy and
        // line stays intact for the comparison.
        std::wstring buffer = line;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(probe.c_str(), buffer.data(), nullptr, nullptr, FALSE,
                                   CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS, nullptr,
                                   nullptr, &startup, &process))
            << GetLastError();
        // Waiting for exit makes sure out.txt is complete before it is read.
        ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &exitCode));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        const std::vector<std::wstring> recorded = ProbeRecord(folder, L"out.txt");
        ASSERT_FALSE(recorded.empty());
        // The probe must see the raw text exactly, and its arguments must match CommandLineToArgvW
        // on the same line with the program word left out; its exit code is that count.
        EXPECT_EQ(recorded[0], line);
        const std::vector<std::wstring> words = Split(line.c_str());
        EXPECT_EQ(std::vector<std::wstring>(recorded.begin() + 1, recorded.end()),
                  std::vector<std::wstring>(words.begin() + 1, words.end()));
        EXPECT_EQ(exitCode, words.size() - 1);
    }
}

// The program is named by a full path to a file that does not exist, so the error is
// file-not-found rather than a search failure.
TEST(CreateProcess, AMissingProgramFails) {
    ScratchFolder folder;
    const std::wstring missing = folder.Path(L"missing.exe");
    std::wstring line = L"missing.exe /S";
    PROCESS_INFORMATION process{};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    SetLastError(0);
    EXPECT_FALSE(CreateProcessW(missing.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, &startup, &process));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
