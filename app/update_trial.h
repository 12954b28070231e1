// An update is a transaction. Before the installer replaces the client's files it
// keeps the previous version's in "prev\" under the install folder, and records in
// the last-upgrade file (section "state") the new version as pending, the install
// folder and a count of failed starts. The installed program's starts are then a
// trial: each counts as failed until the login page has been shown once, which
// confirms the version and lets the previous files go. After three failed starts
// in a row the next start puts the previous files back, records the version as
// bad, so that it is never offered again, and hands over to the previous version.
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

// The pending version has shown its login page: the trial ends and the previous
// version's files are removed.
void ConfirmTrial(const std::wstring& iniPath, const std::wstring& programPath);

// True when `version` was rolled back here.
bool IsRolledBackVersion(const std::wstring& iniPath, const std::vector<std::uint32_t>& version);
