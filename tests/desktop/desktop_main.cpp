// The desktop tests' program names what the desktop edition's entry does: its
// resources, the GTK display and the WebKitGTK engine for every view.
#include "forms/browser/browser_engine.h"
#include "res/program_resources.h"

#include <gmock/gmock.h>
#include <port/gtk_display.h>

int main(int argc, char** argv) {
    UseProgramResources();
    port::gtk::UseGtkDriver();
    SetBrowserEngineFactory(&CreateWebKitEngine);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
