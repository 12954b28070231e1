// The process's part in an update's trial (see update_trial.h): the count that
// comes before everything else the program does, and the watch that finds the
// start healthy. Only the installer's edition has a trial; in the package's
// edition both do nothing.
#pragma once

#include "base/platform.h"

// How long the message loop must have run before a start counts as healthy.
constexpr UINT kHealthyStartMs = 5000;

// Built before every other static object of the program (the entry point's file
// gives it the first construction priority): a start that dies while they are
// built, or anywhere before it is found healthy, has been counted. When the
// count rolls a failed version back, the previous version is started with this
// process's command line and this process ends here.
class CUpdateTrialCount {
public:
    CUpdateTrialCount();
    CUpdateTrialCount(const CUpdateTrialCount&) = delete;
    CUpdateTrialCount& operator=(const CUpdateTrialCount&) = delete;
};

// Lives on the user-interface thread around the client's run. Once the message
// loop has run for kHealthyStartMs, or the run has ended cleanly (exit code 0),
// the start was healthy: a counted start confirms its version, the installer
// copies of earlier updates are removed, and (after the loop's time only) a
// rollback is told to the player once, in a box owned by the active window.
class CStartHealthWatch {
public:
    CStartHealthWatch();
    CStartHealthWatch(const CStartHealthWatch&) = delete;
    CStartHealthWatch& operator=(const CStartHealthWatch&) = delete;
    ~CStartHealthWatch();

    void RunEnded(int exitCode);
};
