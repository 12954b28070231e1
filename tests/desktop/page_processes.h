// The browser engine's page processes that this program started.
#pragma once

#include <sys/types.h>

#include <vector>

// WebKit's web processes that descend from this process.
std::vector<pid_t> WebProcesses();
// Kills them at once (SIGKILL), as the system does when memory runs out; how many.
int KillWebProcesses();
