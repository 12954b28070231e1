// The shell tests' program: the client's resources (the tray's icon, the menus)
// on the GTK display, without a browser engine.
#include "res/program_resources.h"

#include <gmock/gmock.h>
#include <port/gtk_display.h>

int main(int argc, char** argv) {
    UseProgramResources();
    port::gtk::UseGtkDriver();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
