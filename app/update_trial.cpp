#include "app/update_trial.h"

#include "app/settings.h"
#include "base/ascii_text.h"
#include "base/platform.h"
#include "base/text_parse.h"
#include "net/update/installer_seal.h"
#include "net/update/manifest_text.h"
#include "net/update/version_rules.h"

#include <cstdint>

namespace {

constexpr wchar_t kSection[] = L"state";
constexpr wchar_t kPendingVersion[] = L"pendingVersion";
constexpr wchar_t kInstallFolder[] = L"installFolder";
constexpr wchar_t kFailedStarts[] = L"failedStarts";
constexpr wchar_t kBadVersion[] = L"badVersion";
constexpr wchar_t kRollbackNotice[] = L"rollbackNotice";
constexpr wchar_t kVersionSection[] = L"version";
constexpr wchar_t kLastUpgradeVer[] = L"lastUpgradeVer";
constexpr wchar_t kInstallerCopies[] = L"installerCopies";
constexpr wchar_t kListSeparator[] = L";";
constexpr wchar_t kPreviousFolder[] = L"prev\\";
constexpr wchar_t kFailedFolder[] = L"failed\\";
// Beside the program, the installer puts only its uninstaller in the folder.
constexpr wchar_t kUninstaller[] = L"uninst.exe";
// A running client's image, as the installer renames it to replace its file.
constexpr wchar_t kReplacedProgram[] = L"TovraHavlen-replaced.exe";

struct Trial {
    std::wstring version;
    std::wstring folder;   // ends in "\"
    std::wstring program;  // the program's file name
    int failedStarts = 0;
};

// Folder names compare without the case of their ASCII letters and without a
// closing "\".
std::wstring FolderKey(std::wstring folder) {
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return LowerAscii(std::move(folder));
}

// The trial of the program at `programPath`, when one is recorded for its folder.
bool ReadTrial(const std::wstring& iniPath, const std::wstring& programPath, Trial* trial) {
    const size_t slash = programPath.rfind(L'\\');
    if (slash == std::wstring::npos || slash + 1 == programPath.size()) return false;
    trial->folder = programPath.substr(0, slash + 1);
    trial->program = programPath.substr(slash + 1);
    trial->version = IniReadString(kSection, kPendingVersion, L"", iniPath);
    std::vector<std::uint32_t> components;
    if (!ParseRecordedVersion(trial->version, &components)) return false;
    const std::wstring recorded = IniReadString(kSection, kInstallFolder, L"", iniPath);
    if (recorded.empty() || FolderKey(recorded) != FolderKey(trial->folder)) return false;
    // A count below zero is damage; it must not put the rollback off for ever.
    const int failed = IniReadInt(kSection, kFailedStarts, 0, iniPath);
    trial->failedStarts = failed < 0 ? 0 : failed;
    return true;
}

void EndTrial(const std::wstring& iniPath) {
    for (const wchar_t* key : {kPendingVersion, kInstallFolder, kFailedStarts}) {
        IniWriteString(kSection, key, L"", iniPath);
    }
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Moves the files `names` that exist in `from` into `to`: all of them, or, when
// one cannot be moved, none (those already moved go back).
bool MoveAll(const std::wstring& from, const std::wstring& to,
             const std::vector<std::wstring>& names) {
    std::vector<std::wstring> moved;
    for (const std::wstring& name : names) {
        if (!Exists(from + name)) continue;
        if (!MoveFileExW((from + name).c_str(), (to + name).c_str(), MOVEFILE_REPLACE_EXISTING)) {
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                MoveFileExW((to + *it).c_str(), (from + *it).c_str(), MOVEFILE_REPLACE_EXISTING);
            }
            return false;
        }
        moved.push_back(name);
    }
    return true;
}

std::vector<std::wstring> ProgramFiles(const Trial& trial) {
    return {trial.program, kUninstaller};
}

bool RestorePreviousVersion(const Trial& trial) {
    const std::wstring previous = trial.folder + kPreviousFolder;
    // Only what was kept is put back; a file the previous version lacked stays.
    std::vector<std::wstring> names;
    for (const std::wstring& name : ProgramFiles(trial)) {
        if (Exists(previous + name)) names.push_back(name);
    }
    const std::wstring failed = trial.folder + kFailedFolder;
    CreateDirectoryW(failed.c_str(), nullptr);
    if (!MoveAll(trial.folder, failed, names)) return false;
    if (!MoveAll(previous, trial.folder, names)) {
        MoveAll(failed, trial.folder, names);
        return false;
    }
    RemoveDirectoryW(previous.c_str());
    return true;
}

}  // namespace

TrialStart BeginTrialStart(const std::wstring& iniPath, const std::wstring& programPath) {
    Trial trial;
    if (!ReadTrial(iniPath, programPath, &trial)) return TrialStart::None;
    if (trial.failedStarts < kFailedStartsBeforeRollBack) {
        // Counted before anything else runs: a start that dies or hangs before it
        // is confirmed healthy has failed.
        IniWriteString(kSection, kFailedStarts, std::to_wstring(trial.failedStarts + 1), iniPath);
        return TrialStart::Counted;
    }
    if (!Exists(trial.folder + kPreviousFolder + trial.program)) {
        // Nothing to go back to: the version stays, and is no longer on trial.
        EndTrial(iniPath);
        return TrialStart::None;
    }
    if (!RestorePreviousVersion(trial)) return TrialStart::None;
    IniWriteString(kSection, kBadVersion, trial.version, iniPath);
    IniWriteString(kSection, kRollbackNotice, trial.version, iniPath);
    EndTrial(iniPath);
    return TrialStart::RolledBack;
}

void ConfirmTrial(const std::wstring& iniPath, const std::wstring& programPath) {
    Trial trial;
    if (!ReadTrial(iniPath, programPath, &trial)) return;
    // Installed: an installer stopped before it could say so leaves the version
    // recorded all the same, and it is not offered again.
    std::vector<std::uint32_t> pending;
    std::vector<std::uint32_t> recorded;
    if (ParseRecordedVersion(trial.version, &pending) &&
        (!ParseRecordedVersion(IniReadString(kVersionSection, kLastUpgradeVer, L"", iniPath),
                               &recorded) ||
         CompareVersions(recorded, pending) < 0)) {
        IniWriteString(kVersionSection, kLastUpgradeVer, trial.version, iniPath);
    }
    EndTrial(iniPath);
    const std::wstring previous = trial.folder + kPreviousFolder;
    for (const std::wstring& name : ProgramFiles(trial)) DeleteFileW((previous + name).c_str());
    RemoveDirectoryW(previous.c_str());
}

std::wstring TakeRollbackNotice(const std::wstring& iniPath) {
    const std::wstring version = IniReadString(kSection, kRollbackNotice, L"", iniPath);
    if (version.empty()) return version;
    IniWriteString(kSection, kRollbackNotice, L"", iniPath);
    // Told only when forgotten: a notice that cannot be cleared would come at every start.
    if (!IniReadString(kSection, kRollbackNotice, L"", iniPath).empty()) return std::wstring();
    std::vector<std::uint32_t> components;
    return ParseRecordedVersion(version, &components) ? version : std::wstring();
}

void RemoveReplacedProgram(const std::wstring& programPath) {
    const size_t slash = programPath.rfind(L'\\');
    if (slash == std::wstring::npos) return;
    // Still running, it stays until the next time.
    DeleteFileW((programPath.substr(0, slash + 1) + kReplacedProgram).c_str());
}

void RememberInstallerCopy(const std::wstring& iniPath, const std::wstring& relativePath) {
    if (relativePath.empty()) return;
    std::wstring copies = IniReadString(kSection, kInstallerCopies, L"", iniPath);
    if (!copies.empty()) copies += kListSeparator;
    IniWriteString(kSection, kInstallerCopies, copies + relativePath, iniPath);
}

void RemoveInstallerCopies(const std::wstring& iniPath, const std::wstring& upgradeFolder) {
    const std::wstring copies = IniReadString(kSection, kInstallerCopies, L"", iniPath);
    if (copies.empty() || upgradeFolder.empty()) return;
    std::vector<std::wstring> names;
    SplitString(kListSeparator, copies, names);
    std::wstring left;
    for (const std::wstring& name : names) {
        if (name.empty() || RemoveSealedCopy(upgradeFolder, name)) continue;
        if (!left.empty()) left += kListSeparator;
        left += name;
    }
    IniWriteString(kSection, kInstallerCopies, left, iniPath);
}

bool IsRolledBackVersion(const std::wstring& iniPath, const std::vector<std::uint32_t>& version) {
    return NamesVersion(IniReadString(kSection, kBadVersion, L"", iniPath), version);
}
