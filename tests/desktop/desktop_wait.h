// Waiting in tests of the desktop edition: the thread's messages and GTK's
// events run while a condition is not yet met, up to a time-out. And what the X
// server shows, read back.
#pragma once

#include "base/platform.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Runs messages and events until `done` holds; false when `timeoutMs` passed first.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// The colour the X server shows at a point of the screen, as 0xRRGGBB.
std::uint32_t ScreenColour(int x, int y);

struct PixbufFree {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufFree>;

// What the X server shows in a rectangle of the screen.
Pixbuf ScreenPart(const RECT& r);

// A pixel of a picture as 0xRRGGBB.
std::uint32_t PixbufRgb(GdkPixbuf* p, int x, int y);

// Runs a command line (an X tool such as xdotool) to its end; its exit status.
int RunTool(const std::string& commandLine);
