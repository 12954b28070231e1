// The desktop tests' program registers what the desktop edition's entry does: the
// WebKitGTK engine for every view.
#include "forms/browser/browser_engine.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    SetBrowserEngineFactory(&CreateWebKitEngine);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
