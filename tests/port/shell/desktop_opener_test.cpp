// What only Linux has: addresses and documents go to xdg-open, found on PATH (a
// fake one here records what it was given), programs are looked up on PATH, and
// the elevation prompt of "runas" is a test hook.
#include "base/platform.h"

#include <port/test/elevation.h>

#include "tests/support/env_override.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// ShellExecuteW returns its result as an HINSTANCE; as an integer, values above 32 mean success
// and 32 or less are SE_ERR_* codes.
INT_PTR Result(HINSTANCE instance) {
    return reinterpret_cast<INT_PTR>(instance);
}

// A fake xdg-open that writes its arguments into a named pipe: reading the pipe
// waits for it, with no sleeping.
class FakeOpener {
public:
    // Members are initialized in declaration order and path_ is built from bin_, so bin_ must stay
    // declared before path_; bin_ comes first on PATH so the fake is found before any real
    // xdg-open.
    explicit FakeOpener(const ScratchFolder& folder)
        : bin_(folder.Native(L"bin")),
          pipe_(folder.Native(L"opened")),
          path_(bin_.string() + ":/usr/bin:/bin") {
        std::filesystem::create_directories(bin_);
        // A FIFO rather than a plain file, so a reader blocks until the script writes.
        mkfifo(pipe_.c_str(), 0600);
        std::ofstream script(bin_ / "xdg-open");
        // Each argument is printed followed by '|', so argument boundaries stay visible: one
        // argument "a b" prints "a b|", two arguments "a" and "b" print "a|b|".
        script << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << pipe_.string() << "'\n";
        script.close();
        // The script must be executable to be started through PATH; owner_all grants read, write
        // and execute to the owner only.
        std::filesystem::permissions(bin_ / "xdg-open", std::filesystem::perms::owner_all);
        // Replaces PATH for the whole process; the tests using FakeOpener first create an
        // EnvOverride of PATH holding its value from before.
        setenv("PATH", path_.c_str(), 1);
    }
    // Opening the FIFO blocks until the script opens it for writing, and reading to end of file
    // ends when the script exits, so each call returns the arguments of one launch; a launch that
    // never happens blocks here.
    std::string Opened() const {
        std::ifstream in(pipe_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path bin_;
    std::filesystem::path pipe_;
    std::string path_;
};

TEST(ShellExecute, AnAddressGoesToXdgOpen) {
    ScratchFolder folder;
    // Declared before the opener so it holds PATH as it was before FakeOpener replaced it.
    EnvOverride keepPath("PATH", std::getenv("PATH"));
    const FakeOpener opener(folder);
    const struct {
        const wchar_t* verb;
        const wchar_t* file;
        std::string opened;
    } cases[] = {
        {L"open", L"http://portal.example/pay.html?gid=1042&sid=&uid=a b",
         "http://portal.example/pay.html?gid=1042&sid=&uid=a b|"},
        {nullptr, L"https://example.com/中文", "https://example.com/中文|"},
    };
    // The address must reach xdg-open as one unchanged argument, spaces, an empty query value and
    // non-ASCII text included; the null verb in the second case behaves as "open".
    for (const auto& c : cases) {
        EXPECT_GT(Result(ShellExecuteW(nullptr, c.verb, c.file, nullptr, nullptr, SW_SHOW)), 32)
            << c.file;
        EXPECT_EQ(opener.Opened(), c.opened);
    }
    // A document (not a program) is opened the same way.
    folder.WriteBytes(L"page.html", "<html></html>");
    // The document is given as folder.Path and expected as folder.Native, so ShellExecuteW passes
    // the native form of the path to xdg-open.
    EXPECT_GT(Result(ShellExecuteW(nullptr, L"open", folder.Path(L"page.html").c_str(), nullptr,
                                   nullptr, SW_SHOW)),
              32);
    EXPECT_EQ(opener.Opened(), folder.Native(L"page.html").string() + "|");
}

TEST(ShellExecute, WithoutXdgOpenAnAddressHasNoHandler) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Native(L"empty"));
    // PATH holds only an empty folder, so neither xdg-open nor any bare program name can be found.
    EnvOverride path("PATH", folder.Native(L"empty").c_str());
    // Cleared first so the checks below prove ShellExecuteW set the error itself.
    SetLastError(0);
    EXPECT_EQ(
        Result(ShellExecuteW(nullptr, L"open", L"http://example.com/", nullptr, nullptr, SW_SHOW)),
        SE_ERR_NOASSOC);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_ASSOCIATION));
    // "iexplore" is looked up on PATH, and is not there.
    EXPECT_EQ(Result(ShellExecuteW(nullptr, L"open", L"iexplore", L"http://example.com/", nullptr,
                                   SW_SHOW)),
              SE_ERR_FNF);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(ShellExecute, ABareNameIsFoundOnPath) {
    ScratchFolder folder;
    EnvOverride keepPath("PATH", std::getenv("PATH"));
    const FakeOpener opener(folder);
    // A copy of the fake under a bare program name, in the bin folder that PATH lists.
    std::filesystem::copy_file(folder.Native(L"bin/xdg-open"), folder.Native(L"bin/iexplore"));
    EXPECT_GT(Result(ShellExecuteW(nullptr, L"open", L"iexplore", L"http://x/ \"a b\"", nullptr,
                                   SW_SHOW)),
              32);
    // The parameter text is split by Windows rules: the quoted "a b" stays one argument, so the
    // fake prints two fields.
    EXPECT_EQ(opener.Opened(), "http://x/|a b|");
}

// Empty and relative PATH entries stand for the current folder, where anyone may
// have left a file: nothing is started from there, the real handler is found.
TEST(ShellExecute, TheCurrentFolderIsNeverSearched) {
    ScratchFolder folder;
    EnvOverride keepPath("PATH", std::getenv("PATH"));
    const FakeOpener opener(folder);
    // "here" gets trap scripts under both names that only create the file "trapped"; if either one
    // runs, the final exists check fails.
    const std::filesystem::path here = folder.Native(L"here");
    std::filesystem::create_directories(here);
    const std::filesystem::path trap = folder.Native(L"trapped");
    for (const char* name : {"xdg-open", "iexplore"}) {
        std::ofstream script(here / name);
        script << "#!/bin/sh\ntouch '" << trap.string() << "'\n";
        script.close();
        std::filesystem::permissions(here / name, std::filesystem::perms::owner_all);
    }
    const std::filesystem::path before = std::filesystem::current_path();
    // Making "here" the current folder means an empty entry, "." and the relative entry "here" all
    // point at the trap scripts.
    std::filesystem::current_path(here);
    for (const std::string& path :
         {":" + folder.Native(L"bin").string(), ".:" + folder.Native(L"bin").string(),
          "here:" + folder.Native(L"bin").string()}) {
        SCOPED_TRACE(path);
        EnvOverride searched("PATH", path.c_str());
        // Only xdg-open is in bin in this test, so with the trap folder skipped the bare name is
        // not found at all.
        EXPECT_EQ(
            Result(ShellExecuteW(nullptr, L"open", L"iexplore", L"http://x/", nullptr, SW_SHOW)),
            SE_ERR_FNF);
        EXPECT_GT(Result(ShellExecuteW(nullptr, L"open", L"http://x/", nullptr, nullptr, SW_SHOW)),
                  32);
        EXPECT_EQ(opener.Opened(), "http://x/|");
    }
    // The working folder is put back before checking, so the tests that follow run in the folder
    // they started in.
    std::filesystem::current_path(before);
    EXPECT_FALSE(std::filesystem::exists(trap));
}

TEST(ShellExecute, ARefusedElevationStartsNothing) {
    ScratchFolder folder;
    // Makes "runas" act as if the prompt was declined; it is switched off again right after the
    // call, before any check that could end the test early.
    port::test::SetElevationRefused(true);
    const std::wstring probe = ProgramBesideTest(L"winapi_probe");
    const std::wstring out = folder.Path(L"out.txt");
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.lpVerb = L"runas";
    info.lpFile = probe.c_str();
    // The probe records what it was started with in out.txt, so the file missing afterwards proves
    // nothing was started.
    const std::wstring parameters = L"/S /ZUUPGRADE " + out;
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    SetLastError(0);
    const BOOL started = ShellExecuteExW(&info);
    // Read at once, so no later call can overwrite the error left by ShellExecuteExW.
    const DWORD error = GetLastError();
    port::test::SetElevationRefused(false);
    EXPECT_FALSE(started);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_CANCELLED));
    EXPECT_LE(reinterpret_cast<INT_PTR>(info.hInstApp), 32);
    EXPECT_FALSE(PathFileExistsW(out.c_str()));
    // Any other verb than "runas" is not asked about.
    info.lpVerb = L"open";
    // SEE_MASK_NOCLOSEPROCESS makes hProcess available, so the test can wait for the probe to exit
    // before checking for out.txt.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    ASSERT_TRUE(ShellExecuteExW(&info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 60000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    EXPECT_TRUE(PathFileExistsW(out.c_str()));
}

// "print" has no handler for an address, so the result is SE_ERR_NOASSOC even though "open" on the
// same address would succeed.
TEST(ShellExecute, UnknownVerbsHaveNoAssociation) {
    EXPECT_EQ(
        Result(ShellExecuteW(nullptr, L"print", L"http://example.com/", nullptr, nullptr, SW_SHOW)),
        SE_ERR_NOASSOC);
}

}  // namespace
