// The process: the one application object, built before the entry point runs (it
// reads the settings and counts the run), and the entry point.
#include "app/client_entry.h"

namespace {

CGlobalModule g_globalModule;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    return RunClient(g_globalModule, instance);
}
