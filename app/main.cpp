// The entry point: it names what this program carries (its resources and, in the
// desktop edition, the GTK display and the WebKitGTK engine for every view;
// Windows has its own window manager and control), then makes the one
// application object, which reads the settings and counts the run, and runs it.
#include "app/client_entry.h"
#include "app/update_trial_start.h"
#include "res/program_resources.h"

#ifndef _WIN32
#include "app/settings.h"
#include "app/settings_keys.h"
#include "forms/browser/browser_engine.h"
#include "forms/browser/page_renderer.h"

#include <port/gtk_display.h>

#include <string>
#endif

namespace {

// First of all static objects: a start that dies while they are built is counted.
CUpdateTrialCount g_updateTrialCount __attribute__((init_priority(101)));

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    UseProgramResources();
#ifndef _WIN32
    port::gtk::UseGtkDriver();
    port::gtk::FitLargestWindow(kLoginScreenSize.cx, kLoginScreenSize.cy);
    SetBrowserEngineFactory(&CreateWebKitEngine);
    // Where the pages showed last: a step down the engine's drawing took is kept.
    StartPageRenderer(IniReadInt(SECTION_BROWSER, KEY_RENDERER, 0), [](int step) {
        IniWriteString(SECTION_BROWSER, KEY_RENDERER, std::to_wstring(step));
    });
#endif
    CGlobalModule module(LaunchEnvironment::OfProcess());
    return RunClient(module, instance);
}
