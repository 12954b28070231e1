// An update is a transaction. Before the installer replaces the client's files it
// keeps the previous version's in "prev\" under the install folder, and records in
// the last-upgrade file (section "state") the new version as pending, the install
// folder and a count of failed starts. The installed program's starts are then a
// trial: each is counted as it begins, before anything else of the program runs,
// and a healthy start (its message loop ran for a few seconds, or it ended
// cleanly) confirms the version, records it as installed and lets the previous
// files go. A start is a failure only when it died or hung before that: a login
// page that does not load or a missing network is no failure. After three failed
// starts in a row the next start puts the previous files back, records the
// version as bad, so that it is never offered again, and hands over to the
// previous version, which tells the player once.
//
// The last-upgrade file is read like any file from outside: a value that is no
// version, no number or not this program's folder means no trial.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Failed starts of a pending version before the next start rolls it back.
constexpr int kFailedStartsBeforeRollBack = 3;

enum class TrialStart {
    None,        // nothing pending for this program: a normal start
    Counted,     // the pending version starts, counted as failed until confirmed
    RolledBack,  // the previous version is back in its place: start it, end this run
};

// At the start of a normal run, before anything else. `programPath` is this
// program's file; only a program in the recorded install folder takes part. A
// rollback moves the failed version's files into "failed\" (a running program
// may be renamed, not replaced) and the kept ones back; when that cannot be done
// nothing changes and the start is a normal one, to try again next time.
TrialStart BeginTrialStart(const std::wstring& iniPath, const std::wstring& programPath);

// A start of the pending version was healthy: the trial ends, the version is
// recorded as installed ("lastUpgradeVer", when above the one recorded) and the
// previous version's files are removed.
void ConfirmTrial(const std::wstring& iniPath, const std::wstring& programPath);

// The version a rollback left, when the player has not been told yet; it is
// forgotten as it is returned, so that the player is told once.
std::wstring TakeRollbackNotice(const std::wstring& iniPath);

// An install that found a client still running renamed that client's image
// aside, beside `programPath`; once that client has ended the file is removed.
void RemoveReplacedProgram(const std::wstring& programPath);

// The installer's checked copies stay for the installers that run from them; the
// last-upgrade file lists them (relative to `upgradeFolder`, as the seal names
// them), and the next healthy start removes those whose installer has ended.
void RememberInstallerCopy(const std::wstring& iniPath, const std::wstring& relativePath);
void RemoveInstallerCopies(const std::wstring& iniPath, const std::wstring& upgradeFolder);

// True when `version` was rolled back here.
bool IsRolledBackVersion(const std::wstring& iniPath, const std::vector<std::uint32_t>& version);
