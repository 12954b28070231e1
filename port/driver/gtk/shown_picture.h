// What GTK shows of a window: its pixels as a cairo image (premultiplied ARGB,
// the layout the window manager keeps) and the shapes that cut away what
// Windows would show as see-through: key-colour pixels, pixels of alpha 0,
// anything outside a window region. Where the window's own pixels already are
// what the screen shows (opaque, or premultiplied alpha under a compositor),
// GTK paints straight from them and the driver keeps no picture of its own.
#pragma once

#include "user/window_snapshot.h"

#include <cairo.h>

#include <memory>
#include <vector>

namespace port::driver {

struct CairoSurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceFree>;

struct CairoRegionFree {
    void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
};
using CairoRegion = std::unique_ptr<cairo_region_t, CairoRegionFree>;

// What a picture was made from, besides the pixels: a picture takes changed
// pixels in place only while all of it stays the same.
struct ShownBasis {
    bool made = false;
    int width = 0;
    int height = 0;
    int scale = 1;
    bool composited = false;
    LayeredInfo layered;
    bool hasRegion = false;
    std::vector<RECT> solid;
};

struct ShownPicture {
    CairoSurface pixels;  // null: painted from the window's own pixels, read as `direct`
    cairo_format_t direct = CAIRO_FORMAT_INVALID;
    CairoRegion inputShape;   // null: the whole window takes the mouse
    CairoRegion outputShape;  // null: the whole window is drawn (its alpha does the rest)
    ShownBasis basis;
};

// `composited`: partial alpha blends with what is below; without a compositor a
// pixel shows opaque when at least half covered, and is cut away otherwise.
// `solid` rectangles (embedded widgets) are always inside the shapes. `scale` is
// the desktop's: above 1 the picture is enlarged, and its edges are made so that
// enlarging blends in nothing the shapes cut away.
ShownPicture MakeShownPicture(const port::user::WindowPictureView& picture, bool composited,
                              const std::vector<RECT>& solid, int scale = 1);

// Takes anew the pixels of `changed` (window coordinates) into a picture made
// for the same window, and the shapes there: a small change costs what it
// covers, not the window. False, leaving `shown` as it was, when the picture was
// made for another size, scale, kind of layering, region or solid rectangles:
// it must be made anew. `shapeChanged` tells whether the shapes differ now.
bool UpdateShownPicture(ShownPicture* shown, const port::user::WindowPictureView& picture,
                        bool composited, const std::vector<RECT>& solid, int scale,
                        const RECT& changed, bool* shapeChanged);

// Paints the window's own pixels, read as `format`, with the operator and clip
// `cr` has; false when there is no such window.
bool PaintWindowPixels(cairo_t* cr, HWND window, cairo_format_t format);

// Paints what the screen shows of the window, with the operator, clip and scale
// `cr` has: its own pixels or the picture in `shown`; nothing for a window that
// is gone.
void PaintShown(cairo_t* cr, HWND window, const ShownPicture& shown);

}  // namespace port::driver
