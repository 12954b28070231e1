// Copies of the desktop's top-level windows for a display driver to show.
#pragma once

#include <port/display.h>

#include "gdi/region.h"
#include "gdi/surface.h"

#include <functional>
#include <memory>
#include <vector>

namespace port::user {

struct WindowPicture {
    port::driver::WindowInfo info;
    Surface pixels;
    std::shared_ptr<const port::gdi::Region> region;  // null: the whole window
};

// Visible, not minimised top-level windows, top of the z-order first.
std::vector<WindowPicture> ShownWindowPictures();
// One top-level window's picture over the window's own pixels, not a copy: it
// is valid only while the call that hands it over runs.
struct WindowPictureView {
    port::driver::WindowInfo info;
    const Surface& pixels;
    const port::gdi::Region* region;  // null: the whole window
};

// Runs `use` on one top-level window's picture, shown or not, while the window
// cannot be resized, reshaped or destroyed (keep it short: the window manager
// waits for it). Painting may go on meanwhile: what it changes asks for another
// refresh. False when there is no such window.
bool UseWindowPicture(HWND window, const std::function<void(const WindowPictureView&)>& use);

// Top-level windows, top of the z-order first, shown or not.
std::vector<port::driver::WindowInfo> TopLevelWindows();
// Any window's state; false when there is no such window.
bool WindowInfoOf(HWND window, port::driver::WindowInfo* info);
// A top-level window's own pixels (B, G, R, A as stored).
bool CopyWindowPixels(HWND window, Surface* pixels);

}  // namespace port::user
