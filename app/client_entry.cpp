#include "app/client_entry.h"

#include "app/update_trial_start.h"
#include "app/window_class.h"

int RunClient(CGlobalModule& module, HINSTANCE instance) {
    CoInitialize(nullptr);
    OleInitialize(nullptr);
    module.m_hInstance = instance;
    LoadWindowTexts(instance, module.m_szTitle, module.m_szWindowClass);
    RegisterMainWindowClass(instance, module.m_szWindowClass);
    CStartHealthWatch healthWatch;
    const int exitCode = module.Run();
    healthWatch.RunEnded(exitCode);
    OleUninitialize();
    CoUninitialize();
    return exitCode;
}
