#include "app/client_entry.h"

int RunClient(CGlobalModule& module, HINSTANCE instance) {
    CoInitialize(nullptr);
    OleInitialize(nullptr);
    module.RegisterWindows(instance);
    const int exitCode = module.Run();
    OleUninitialize();
    CoUninitialize();
    return exitCode;
}
