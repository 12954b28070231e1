/*
 * Brackets one client run in COM and OLE start-up and shutdown, and hands the run's exit code to
 * the start health watch.
 */
#include "app/client_entry.h"

#include "app/update_trial_start.h"

int RunClient(CGlobalModule& module, HINSTANCE instance) {
    CoInitialize(nullptr);
    OleInitialize(nullptr);
    module.RegisterWindows(instance);
    CStartHealthWatch healthWatch;
    const int exitCode = module.Run();
    healthWatch.RunEnded(exitCode);
    OleUninitialize();
    CoUninitialize();
    return exitCode;
}
