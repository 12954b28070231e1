// What GTK shows of a window: its pixels as a cairo image (premultiplied ARGB,
// the layout the window manager keeps) and the shapes that cut away what
// Windows would show as see-through: key-colour pixels, pixels of alpha 0,
// anything outside a window region.
#pragma once

#include "driver/gtk/top_window.h"
#include "user/window_snapshot.h"

#include <vector>

namespace port::driver {

struct CairoRegionFree {
    void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
};
using CairoRegion = std::unique_ptr<cairo_region_t, CairoRegionFree>;

struct ShownPicture {
    CairoSurface pixels;
    CairoRegion inputShape;   // null: the whole window takes the mouse
    CairoRegion outputShape;  // null: the whole window is drawn (its alpha does the rest)
};

// `composited`: partial alpha blends with what is below; without a compositor a
// pixel shows opaque when at least half covered, and is cut away otherwise.
// `solid` rectangles (embedded widgets) are always inside the shapes.
ShownPicture MakeShownPicture(const port::user::WindowPicture& picture, bool composited,
                              const std::vector<RECT>& solid);

}  // namespace port::driver
