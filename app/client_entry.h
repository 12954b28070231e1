// What the entry point does with the application object, in order.
#pragma once

#include "app/global_module.h"

// Starts COM and OLE, registers the client's windows, runs the client and shuts
// COM and OLE down again; returns the exit code of the run.
int RunClient(CGlobalModule& module, HINSTANCE instance);
