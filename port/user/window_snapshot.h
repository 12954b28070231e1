// Copies of the desktop's top-level windows for a display driver to show.
#pragma once

#include <port/test/headless.h>

#include "gdi/region.h"
#include "gdi/surface.h"

#include <memory>
#include <vector>

namespace port::user {

struct WindowPicture {
    port::test::WindowInfo info;
    Surface pixels;
    std::shared_ptr<const port::gdi::Region> region;  // null: the whole window
};

// Visible, not minimised top-level windows, top of the z-order first.
std::vector<WindowPicture> ShownWindowPictures();
// One top-level window's picture, shown or not; false when there is no such window.
bool WindowPictureOf(HWND window, WindowPicture* picture);

}  // namespace port::user
