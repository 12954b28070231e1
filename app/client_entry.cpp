#include "app/client_entry.h"

#include "app/window_class.h"

int RunClient(CGlobalModule& module, HINSTANCE instance) {
    CoInitialize(nullptr);
    OleInitialize(nullptr);
    module.m_hInstance = instance;
    LoadWindowTexts(instance, module.m_szTitle, module.m_szWindowClass);
    RegisterMainWindowClass(instance, module.m_szWindowClass);
    const int exitCode = module.Run();
    OleUninitialize();
    CoUninitialize();
    return exitCode;
}
