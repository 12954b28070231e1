// An update on trial: the installed program's starts are counted until one is
// healthy; three failed starts put the previous version back. The record is a
// file from outside: damage to it must never move the player's files.
#include "app/settings.h"
#include "app/update_trial.h"
#include "base/platform.h"
#include "base/scoped_handle.h"
#include "net/update/manifest_text.h"
#include "tests/support/test_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Section of the record that holds the trial's keys; the confirmed version is read from a separate
// "version" section under lastUpgradeVer.
constexpr wchar_t kState[] = L"state";

// The EXPECT reports any text the parser rejects, so a mistyped version in a test fails loudly
// instead of comparing an empty list.
std::vector<std::uint32_t> Version(const char* text) {
    std::vector<std::uint32_t> components;
    EXPECT_TRUE(ParseVersionText(text, &components)) << text;
    return components;
}

// An install folder with the new version's files, the previous version's in
// "prev\", and the record the installer wrote beside them.
class UpdateTrial : public ::testing::Test {
protected:
    // Every test starts from the same layout: the new client and uninstaller in the install
    // folder, the old ones in prev\, and no record until a test writes one.
    void SetUp() override {
        root = MakeTestFolder(L"update-trial");
        install = root + L"Morvale\\";
        ini = root + L"LastUpgrade.ini";
        program = install + L"TovraHavlen.exe";
        // Clearing first means files left by a run that stopped part way can't make the content
        // checks see stale bytes.
        Clean();
        CreateDirectoryW(install.c_str(), nullptr);
        CreateDirectoryW((install + L"prev").c_str(), nullptr);
        // Each file's content names its version, so after a rollback the checks can tell from the
        // bytes alone which version sits in which folder.
        WriteFileBytes(program, "new client");
        WriteFileBytes(install + L"uninst.exe", "new uninstaller");
        WriteFileBytes(install + L"prev\\TovraHavlen.exe", "old client");
        WriteFileBytes(install + L"prev\\uninst.exe", "old uninstaller");
    }
    void TearDown() override { Clean(); }

    // RemoveDirectoryW removes only empty folders, so the known file names are deleted from all
    // three folders before any folder is removed.
    void Clean() {
        for (const wchar_t* folder : {L"", L"prev\\", L"failed\\"}) {
            for (const wchar_t* name :
                 {L"TovraHavlen.exe", L"uninst.exe", L"TovraHavlen-replaced.exe"}) {
                DeleteFileW((install + folder + name).c_str());
            }
        }
        // prev and failed come before the install folder itself, which can only go once its
        // sub-folders are gone.
        for (const wchar_t* folder : {L"prev", L"failed", L""}) {
            RemoveDirectoryW((install + folder).c_str());
        }
        DeleteFileW(ini.c_str());
    }

    // What the installer records for an update to `version` in `folder`.
    void Record(const std::wstring& version, const std::wstring& folder,
                const std::wstring& failedStarts) {
        // All three keys are written as plain text, so a test can put a damaged or odd value into
        // any one of them.
        IniWriteString(kState, L"pendingVersion", version, ini);
        IniWriteString(kState, L"installFolder", folder, ini);
        IniWriteString(kState, L"failedStarts", failedStarts, ini);
    }
    // A missing key reads as "", so comparing with "" checks that a key was cleared or never
    // written.
    std::wstring State(const wchar_t* key) { return IniReadString(kState, key, L"", ini); }
    std::string Content(const std::wstring& name) { return ReadFileBytes(install + name); }
    bool Exists(const std::wstring& name) {
        return GetFileAttributesW((install + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // The folder as the installer writes it: no closing "\".
    std::wstring InstallFolder() { return install.substr(0, install.size() - 1); }

    std::wstring root, install, ini, program;
};

}  // namespace

TEST_F(UpdateTrial, AHealthyStartConfirmsTheVersionAndLetsThePreviousGo) {
    Record(L"3.0.0.2", InstallFolder(), L"0");
    // The count is written before BeginTrialStart returns, 0 becoming 1, so a start that crashes
    // later has already been counted.
    EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::Counted);
    EXPECT_EQ(State(L"failedStarts"), L"1") << "counted before anything else runs";
    ConfirmTrial(ini, program);

    EXPECT_EQ(State(L"pendingVersion"), L"");
    EXPECT_EQ(State(L"failedStarts"), L"");
    // Confirming copies the pending version into the version section, the value the client
    // compares offered updates against.
    EXPECT_EQ(IniReadString(L"version", L"lastUpgradeVer", L"", ini), L"3.0.0.2")
        << "installed: no longer on offer";
    EXPECT_FALSE(Exists(L"prev")) << "the previous files go once the new version works";
    EXPECT_EQ(Content(L"TovraHavlen.exe"), "new client");
    EXPECT_EQ(Content(L"uninst.exe"), "new uninstaller");
    // With pendingVersion cleared, the next start is no longer on trial.
    EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::None) << "no trial after it";
    EXPECT_FALSE(IsRolledBackVersion(ini, Version("3.0.0.2")));
}

TEST_F(UpdateTrial, ThreeFailedStartsInARowPutThePreviousVersionBack) {
    Record(L"3.0.0.2", InstallFolder(), L"0");
    // With the bound at three, the starts raise the count 0→1, 1→2 and 2→3, and none of them
    // touches a file.
    for (int start = 1; start <= kFailedStartsBeforeRollBack; ++start) {
        EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::Counted) << start;
        EXPECT_EQ(State(L"failedStarts"), std::to_wstring(start));
        EXPECT_EQ(Content(L"TovraHavlen.exe"), "new client") << start;
    }
    // This start reads a count already at the bound, so it rolls back instead of counting a fourth
    // time.
    EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::RolledBack);

    EXPECT_EQ(Content(L"TovraHavlen.exe"), "old client");
    EXPECT_EQ(Content(L"uninst.exe"), "old uninstaller");
    EXPECT_EQ(Content(L"failed\\TovraHavlen.exe"), "new client");
    EXPECT_EQ(Content(L"failed\\uninst.exe"), "new uninstaller");
    EXPECT_FALSE(Exists(L"prev"));
    // badVersion names the version that was left, and pendingVersion is cleared so the trial is
    // over.
    EXPECT_EQ(State(L"badVersion"), L"3.0.0.2");
    EXPECT_EQ(State(L"pendingVersion"), L"");
    EXPECT_EQ(IniReadString(L"version", L"lastUpgradeVer", L"", ini), L"")
        << "a version that never started healthy is not recorded by the client";
    EXPECT_TRUE(IsRolledBackVersion(ini, Version("3.0.0.2")));
    EXPECT_TRUE(IsRolledBackVersion(ini, Version("3.0.0.2.0")));
    EXPECT_FALSE(IsRolledBackVersion(ini, Version("3.0.0.3")));
    // The previous version starts as a normal one.
    EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::None);
    EXPECT_EQ(Content(L"TovraHavlen.exe"), "old client");
}

TEST_F(UpdateTrial, OnlyTheProgramInTheRecordedFolderTakesPart) {
    // Only the ASCII letters are upper-cased, which is enough to show that the recorded folder is
    // compared without regard to letter case.
    const std::wstring upper = [this] {
        std::wstring folder = InstallFolder();
        for (wchar_t& c : folder) {
            if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
        }
        return folder;
    }();
    const struct {
        const char* name;
        std::wstring folder;
        std::wstring program;
        TrialStart start;
    } cases[] = {
        {"the installed program", InstallFolder(), program, TrialStart::Counted},
        {"folder written with a closing backslash", install, program, TrialStart::Counted},
        {"folder in other letter case", upper, program, TrialStart::Counted},
        {"a copy elsewhere", InstallFolder(), root + L"TovraHavlen.exe", TrialStart::None},
        {"a program in a sub-folder", InstallFolder(), install + L"prev\\TovraHavlen.exe",
         TrialStart::None},
        {"a folder that only begins the same", InstallFolder() + L"2", program, TrialStart::None},
        {"a path without folder", InstallFolder(), L"TovraHavlen.exe", TrialStart::None},
    };
    // Record sets the count back to "0" for every case, so the count reads "1" only after a
    // counted start; a start that is not counted leaves the record exactly as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record(L"3.0.0.2", c.folder, L"0");
        EXPECT_EQ(BeginTrialStart(ini, c.program), c.start);
        EXPECT_EQ(State(L"failedStarts"), c.start == TrialStart::Counted ? L"1" : L"0");
    }
}

TEST_F(UpdateTrial, ADamagedRecordNeverMovesFiles) {
    // Each case with a bad version carries a count of 3, which with a good version would roll
    // back, so None shows that the version is checked before the count is used. A bad count is
    // still counted but never starts a rollback.
    const struct {
        const char* name;
        const wchar_t* version;
        const wchar_t* failedStarts;
        TrialStart start;
    } cases[] = {
        {"no version", L"", L"3", TrialStart::None},
        {"version that is no version", L"v3.0", L"3", TrialStart::None},
        {"version with trailing text", L"3.0.0.2x", L"3", TrialStart::None},
        {"version in other characters", L"３.０", L"3", TrialStart::None},
        {"count that is no number", L"3.0.0.2", L"many", TrialStart::Counted},
        {"count below zero", L"3.0.0.2", L"-7", TrialStart::Counted},
        {"count below the bound", L"3.0.0.2", L"2", TrialStart::Counted},
    };
    // In every case both clients must still be where they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record(c.version, InstallFolder(), c.failedStarts);
        EXPECT_EQ(BeginTrialStart(ini, program), c.start);
        EXPECT_EQ(Content(L"TovraHavlen.exe"), "new client");
        EXPECT_EQ(Content(L"prev\\TovraHavlen.exe"), "old client");
    }
    // A count read as damage starts again from nothing, never from below zero.
    Record(L"3.0.0.2", InstallFolder(), L"-7");
    // "-7" is read as damage and the count starts over from 0, so this start writes 1.
    BeginTrialStart(ini, program);
    EXPECT_EQ(State(L"failedStarts"), L"1");

    // sizeof kGarbage - 1 keeps every byte of the literal, including its leading NUL, which the
    // C-string constructor of std::string would stop at.
    static const char kGarbage[] = "\0\xff\xfe\x01[state\n=\n\x80";
    // This record has a pending version and a count at the bound but no installFolder key, so no
    // program matches it and nothing may roll back.
    const std::string over = "[state]\r\npendingVersion=3.0.0.2\r\nfailedStarts=3\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"no text at all", std::string(kGarbage, sizeof kGarbage - 1)},
        {"no folder recorded", over},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The old record is deleted first so that only these bytes are read.
        DeleteFileW(ini.c_str());
        WriteFileBytes(ini, f.bytes);
        EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::None);
        EXPECT_EQ(Content(L"TovraHavlen.exe"), "new client");
        EXPECT_FALSE(IsRolledBackVersion(ini, Version("3.0.0.2")));
    }
    // A folder where the record should be.
    DeleteFileW(ini.c_str());
    // A folder stands at the record's path, so the record cannot be read as a file.
    CreateDirectoryW(ini.c_str(), nullptr);
    EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::None);
    // TearDown removes the record with DeleteFileW, which does not remove a folder, so the folder
    // is removed here.
    RemoveDirectoryW(ini.c_str());
}

TEST_F(UpdateTrial, WithoutThePreviousFilesTheVersionStaysAndIsNoLongerOnTrial) {
    DeleteFileW((install + L"prev\\TovraHavlen.exe").c_str());
    Record(L"3.0.0.2", InstallFolder(), L"3");
    EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::None);
    EXPECT_EQ(Content(L"TovraHavlen.exe"), "new client");
    EXPECT_EQ(Content(L"uninst.exe"), "new uninstaller");
    EXPECT_EQ(State(L"pendingVersion"), L"");
    // The trial ends without a rollback, so no badVersion is written.
    EXPECT_EQ(State(L"badVersion"), L"");
}

TEST_F(UpdateTrial, ARollbackThatCannotMoveEveryFileMovesNoneAndTriesAgain) {
    Record(L"3.0.0.2", InstallFolder(), L"3");
    {
        // Another program holds a kept file open without letting it be moved.
        const std::wstring kept = install + L"prev\\uninst.exe";
        // The share mode allows reading only, not deletion, so moving or renaming this file fails
        // while the handle is open.
        const ScopedHandle held(CreateFileW(kept.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        // Without the open handle the rollback would succeed and the rest of the block would prove
        // nothing.
        ASSERT_TRUE(held.valid());
        EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::None);
        EXPECT_EQ(Content(L"TovraHavlen.exe"), "new client");
        EXPECT_EQ(Content(L"uninst.exe"), "new uninstaller");
        EXPECT_EQ(Content(L"prev\\TovraHavlen.exe"), "old client");
        EXPECT_EQ(Content(L"prev\\uninst.exe"), "old uninstaller");
        // The record is left untouched, with the count still at the bound and not raised, so the
        // next start tries the rollback again.
        EXPECT_EQ(State(L"pendingVersion"), L"3.0.0.2");
        EXPECT_EQ(State(L"failedStarts"), L"3");
    }
    // The handle closed at the end of the block, so this retry can move every file.
    EXPECT_EQ(BeginTrialStart(ini, program), TrialStart::RolledBack);
    EXPECT_EQ(Content(L"TovraHavlen.exe"), "old client");
    EXPECT_EQ(Content(L"uninst.exe"), "old uninstaller");
}

TEST_F(UpdateTrial, AConfirmedVersionIsRecordedOnlyAboveTheOneRecorded) {
    // lastUpgradeVer is only ever raised: an empty or unreadable value is replaced, an equal one
    // stays, and a newer one is kept.
    const struct {
        const char* name;
        const wchar_t* recorded;
        const wchar_t* after;
    } cases[] = {
        {"nothing recorded", L"", L"3.0.0.2"},
        {"an older version", L"3.0.0.1", L"3.0.0.2"},
        {"the installer's record of it", L"3.0.0.2", L"3.0.0.2"},
        {"a newer one already", L"3.0.1.0", L"3.0.1.0"},
        {"text that is no version", L"latest", L"3.0.0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is deleted so that no key written by the previous case's ConfirmTrial carries
        // over.
        DeleteFileW(ini.c_str());
        Record(L"3.0.0.2", InstallFolder(), L"0");
        IniWriteString(L"version", L"lastUpgradeVer", c.recorded, ini);
        // ASSERT because confirming a trial that was never counted would check something else.
        ASSERT_EQ(BeginTrialStart(ini, program), TrialStart::Counted);
        ConfirmTrial(ini, program);
        EXPECT_EQ(IniReadString(L"version", L"lastUpgradeVer", L"", ini), c.after);
    }
}

TEST_F(UpdateTrial, ARollbackIsToldOnceNamingTheVersionLeft) {
    // The count starts at the bound, so the first start rolls back.
    Record(L"3.0.0.2", InstallFolder(), std::to_wstring(kFailedStartsBeforeRollBack));
    EXPECT_EQ(TakeRollbackNotice(ini), L"") << "nothing to tell before a rollback";
    ASSERT_EQ(BeginTrialStart(ini, program), TrialStart::RolledBack);
    // Taking the notice returns the version that was left and clears it, so the next call returns
    // "".
    EXPECT_EQ(TakeRollbackNotice(ini), L"3.0.0.2");
    EXPECT_EQ(TakeRollbackNotice(ini), L"") << "told once";
    // A damaged notice names nothing.
    IniWriteString(kState, L"rollbackNotice", L"3.0.0.2\x01", ini);
    EXPECT_EQ(TakeRollbackNotice(ini), L"");
    EXPECT_EQ(State(L"rollbackNotice"), L"");
}

TEST_F(UpdateTrial, TheReplacedImageBesideTheProgramIsRemovedOnlyByItsName) {
    WriteFileBytes(install + L"TovraHavlen-replaced.exe", "a client that ran on");
    RemoveReplacedProgram(program);
    EXPECT_FALSE(Exists(L"TovraHavlen-replaced.exe"));
    EXPECT_EQ(Content(L"TovraHavlen.exe"), "new client");
    EXPECT_EQ(Content(L"uninst.exe"), "new uninstaller");
    EXPECT_EQ(Content(L"prev\\TovraHavlen.exe"), "old client");
}
