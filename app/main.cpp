// The process: the one application object, built before the entry point runs (it
// reads the settings and counts the run), and the entry point, which names what
// this program carries: its resources and, in the desktop edition, the GTK display
// and the WebKitGTK engine for every view (Windows has its own window manager and
// control).
#include "app/client_entry.h"
#include "res/program_resources.h"

#ifndef _WIN32
#include "forms/browser/browser_engine.h"

#include <port/gtk_display.h>
#endif

namespace {

CGlobalModule g_globalModule;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    UseProgramResources();
#ifndef _WIN32
    port::gtk::UseGtkDriver();
    SetBrowserEngineFactory(&CreateWebKitEngine);
#endif
    return RunClient(g_globalModule, instance);
}
