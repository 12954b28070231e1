// The process: the one application object, built before the entry point runs (it
// reads the settings and counts the run), and the entry point.
#include "app/client_entry.h"

#ifndef _WIN32
#include "forms/browser/browser_engine.h"
#endif

namespace {

CGlobalModule g_globalModule;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
#ifndef _WIN32
    // The desktop edition shows its pages with WebKitGTK; Windows has its own control.
    SetBrowserEngineFactory(&CreateWebKitEngine);
#endif
    return RunClient(g_globalModule, instance);
}
