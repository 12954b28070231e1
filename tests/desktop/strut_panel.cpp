// A desktop panel for the tests, as small as one can be: a dock window along the
// bottom edge of the screen that reserves its height (_NET_WM_STRUT_PARTIAL), so
// the window manager takes it out of the work area. It prints "up" once the
// manager has mapped it and then lives until it is ended.
//   th_strut_panel HEIGHT      (in the screen's own pixels)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int height = argc > 1 ? std::atoi(argv[1]) : 0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || height <= 0) {
        std::fprintf(stderr, "usage: th_strut_panel HEIGHT (on an X display)\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int bottom = DisplayHeight(display, screen);
    const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0,
                                             bottom - height, width, height, 0, 0, 0x303040);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each edge's stretch.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    // Where it asks to be: without this a manager places it as it places windows.
    XSizeHints place{};
    place.flags = USPosition | PPosition | USSize | PSize;
    place.x = 0;
    place.y = bottom - height;
    place.width = width;
    place.height = height;
    XSetWMNormalHints(display, panel, &place);
    XSelectInput(display, panel, StructureNotifyMask);
    XMapWindow(display, panel);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            std::printf("up\n");
            std::fflush(stdout);
        }
    }
}
