#include "driver/gtk/shown_picture.h"

#include "user/layered.h"
#include "user/own_calls.h"

#include <algorithm>
#include <cstring>

namespace port::driver {

namespace {

std::uint32_t Straight(std::uint32_t premultiplied) {
    const std::uint32_t a = premultiplied >> 24;
    if (a == 0 || a == 255) return premultiplied;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<std::uint32_t>(255, (((premultiplied >> shift) & 0xFF) * 255 + a / 2) / a)
               << shift;
    return out;
}

cairo_rectangle_int_t Box(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

// Embedded widgets are always inside the shapes.
void AddSolid(cairo_region_t* region, const std::vector<RECT>& solid) {
    for (const RECT& r : solid) {
        const cairo_rectangle_int_t box = Box(r);
        cairo_region_union_rectangle(region, &box);
    }
}

CairoRegion RegionOfRuns(const std::vector<cairo_rectangle_int_t>& runs,
                         const std::vector<RECT>& solid) {
    CairoRegion region(cairo_region_create_rectangles(runs.data(), static_cast<int>(runs.size())));
    AddSolid(region.get(), solid);
    return region;
}

// The cairo format that reads the window's stored pixels as the screen shows
// them, up to pixels cut away by the shapes; CAIRO_FORMAT_INVALID when pixels
// must be converted (a constant alpha, straight alpha without a compositor).
cairo_format_t DirectFormat(const LayeredInfo& l, bool hasRegion, bool composited) {
    if (!l.layered) return CAIRO_FORMAT_RGB24;
    if (l.updated) {
        if ((l.flags & ULW_OPAQUE) || !(l.flags & ULW_ALPHA)) return CAIRO_FORMAT_RGB24;
        if (l.alpha != 255 || (l.flags & ULW_COLORKEY)) return CAIRO_FORMAT_INVALID;
        if (!l.perPixelAlpha) return CAIRO_FORMAT_RGB24;
        // A region cuts pixels that only a converted picture could make see-through.
        return composited && !hasRegion ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_INVALID;
    }
    if (l.flags == 0 || ((l.flags & LWA_ALPHA) && l.alpha != 255)) return CAIRO_FORMAT_INVALID;
    return CAIRO_FORMAT_RGB24;
}

// Ends cairo's use of borrowed pixels before they are let go: finishing
// detaches every pattern that still refers to the surface.
struct BorrowedPixelsFree {
    void operator()(cairo_surface_t* s) const {
        cairo_surface_finish(s);
        cairo_surface_destroy(s);
    }
};
using BorrowedPixels = std::unique_ptr<cairo_surface_t, BorrowedPixelsFree>;

RECT Grown(const RECT& r, int by, const RECT& within) {
    const RECT grown{r.left - by, r.top - by, r.right + by, r.bottom + by};
    RECT inside;
    if (!IntersectRect(&inside, &grown, &within)) inside = {};
    return inside;
}

// Converts the window's pixels in `area` (inside the window) to what the screen
// shows, into `to` (rows of `toStride` pixels from the area's left top) unless
// it is null, and adds the runs of pixels the shapes keep to `runs`.
void Convert(const port::user::WindowPictureView& picture, bool composited, const RECT& area,
             std::uint32_t* to, std::ptrdiff_t toStride, std::vector<cairo_rectangle_int_t>* runs) {
    const Surface& from = picture.pixels;
    const LayeredInfo& layered = picture.info.layered;
    // Without a compositor, what is at least half covered shows; with one, any coverage.
    const std::uint32_t least = composited ? 1 : 128;
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = to == nullptr ? nullptr : to + (y - area.top) * toStride - area.left;
        const std::uint32_t* stored = from.Row(y);
        int runStart = -1;
        for (int x = area.left; x <= area.right; ++x) {
            bool in = false;
            if (x < area.right) {
                std::uint32_t p = (picture.region && !picture.region->Contains(x, y))
                                      ? 0
                                      : port::user::ScreenPixel(layered, stored[x]);
                in = (p >> 24) >= least;
                if (row != nullptr) {
                    if (!composited) p = in ? (Straight(p) | 0xFF000000u) : 0;
                    row[x] = p;
                }
            }
            if (in && runStart < 0) runStart = x;
            if (!in && runStart >= 0) {
                runs->push_back({runStart, y, x - runStart, 1});
                runStart = -1;
            }
        }
    }
}

// Enlarging blends each screen pixel with the neighbours of its window pixel, so
// a kept pixel at the edge of the shape would take on the colour of the cut one
// beside it: the key colour, or black. Each cut pixel of `area` lends the colour
// of a kept neighbour instead (opaque pixels only, as shown without a
// compositor); the shape still cuts it away. `converted` holds the converted
// pixels of `around`: `area` and its neighbours inside the window.
void LendEdgeColours(cairo_surface_t* picture, const std::vector<std::uint32_t>& converted,
                     const RECT& around, const RECT& area) {
    const int stride = cairo_image_surface_get_stride(picture);
    unsigned char* data = cairo_image_surface_get_data(picture);
    const std::ptrdiff_t width = around.right - around.left;
    auto at = [&](int x, int y) { return converted[(y - around.top) * width + (x - around.left)]; };
    // Side neighbours before corner ones: they are the nearer.
    static const int kNeighbours[][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                         {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int y = area.top; y < area.bottom; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t p = at(x, y);
            if ((p >> 24) == 0) {
                for (const auto& d : kNeighbours) {
                    const int nx = x + d[0], ny = y + d[1];
                    if (nx < around.left || ny < around.top || nx >= around.right ||
                        ny >= around.bottom)
                        continue;
                    const std::uint32_t q = at(nx, ny);
                    if ((q >> 24) == 0) continue;
                    p = q;
                    break;
                }
            }
            row[x] = p;
        }
    }
}

// Takes the pixels of `area` anew into `shown` (its picture, where it has one)
// and adds the runs the shapes keep there; returns the part it took, which the
// edges lent at a scale above 1 make larger than `area`.
RECT Retake(ShownPicture* shown, const port::user::WindowPictureView& picture, const RECT& area,
            std::vector<cairo_rectangle_int_t>* runs) {
    const ShownBasis& basis = shown->basis;
    const RECT window{0, 0, picture.pixels.width, picture.pixels.height};
    cairo_surface_t* pixels = shown->pixels.get();
    const bool lend = pixels != nullptr && basis.scale > 1 && !basis.composited;
    // A lent colour depends on the neighbours of the pixel it goes to.
    const RECT taken = Grown(area, lend ? 2 : 0, window);
    if (IsRectEmpty(&taken)) return taken;
    if (pixels == nullptr) {
        Convert(picture, basis.composited, taken, nullptr, 0, runs);
        return taken;
    }
    cairo_surface_flush(pixels);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(pixels) / 4;
    auto* rows = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pixels));
    if (lend) {
        std::vector<std::uint32_t> converted(static_cast<size_t>(taken.right - taken.left) *
                                             (taken.bottom - taken.top));
        Convert(picture, basis.composited, taken, converted.data(), taken.right - taken.left, runs);
        LendEdgeColours(pixels, converted, taken, Grown(area, 1, window));
    } else {
        Convert(picture, basis.composited, taken, rows + taken.top * stride + taken.left, stride,
                runs);
    }
    const cairo_rectangle_int_t box = Box(taken);
    cairo_surface_mark_dirty_rectangle(pixels, box.x, box.y, box.width, box.height);
    return taken;
}

ShownBasis BasisOf(const port::user::WindowPictureView& picture, bool composited,
                   const std::vector<RECT>& solid, int scale) {
    return {true,       picture.pixels.width, picture.pixels.height,     scale,
            composited, picture.info.layered, picture.region != nullptr, solid};
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const RECT& x, const RECT& y) { return EqualRect(&x, &y) != FALSE; });
}

bool SameBasis(const ShownBasis& a, const ShownBasis& b) {
    const LayeredInfo &l = a.layered, &m = b.layered;
    return a.made && b.made && a.width == b.width && a.height == b.height && a.scale == b.scale &&
           a.composited == b.composited && l.layered == m.layered && l.updated == m.updated &&
           l.flags == m.flags && l.key == m.key && l.alpha == m.alpha &&
           l.perPixelAlpha == m.perPixelAlpha && a.hasRegion == b.hasRegion &&
           SameRects(a.solid, b.solid);
}

bool Shaped(const ShownBasis& basis) {
    return basis.layered.layered || basis.hasRegion;
}

// At a desktop scale above 1 the window's pixels are enlarged: smoothly, and
// the pixels at its borders blend with their own kind, not with nothing.
void PaintSmoothly(cairo_t* cr, cairo_surface_t* pixels) {
    cairo_set_source_surface(cr, pixels, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
}

}  // namespace

ShownPicture MakeShownPicture(const port::user::WindowPictureView& picture, bool composited,
                              const std::vector<RECT>& solid, int scale) {
    const Surface& from = picture.pixels;
    ShownPicture shown;
    shown.basis = BasisOf(picture, composited, solid, scale);
    const bool shaped = Shaped(shown.basis);
    shown.direct = DirectFormat(picture.info.layered, picture.region != nullptr, composited);
    // Enlarged, opaque pixels painted as stored would blend with the cut ones
    // beside them, key colour and all.
    if (scale > 1 && shaped && shown.direct == CAIRO_FORMAT_RGB24)
        shown.direct = CAIRO_FORMAT_INVALID;
    // Shown as stored and not shaped: nothing to look at here.
    if (shown.direct != CAIRO_FORMAT_INVALID && !shaped) return shown;

    if (shown.direct == CAIRO_FORMAT_INVALID)
        shown.pixels.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, from.width),
                                                      std::max(1, from.height)));
    std::vector<cairo_rectangle_int_t> runs;
    Retake(&shown, picture, RECT{0, 0, from.width, from.height}, &runs);
    if (shaped) {
        shown.inputShape = RegionOfRuns(runs, solid);
        // Opaque pixels painted as stored: the shape is what cuts the see-through ones.
        if (!composited || shown.direct == CAIRO_FORMAT_RGB24)
            shown.outputShape = RegionOfRuns(runs, solid);
    }
    return shown;
}

bool UpdateShownPicture(ShownPicture* shown, const port::user::WindowPictureView& picture,
                        bool composited, const std::vector<RECT>& solid, int scale,
                        const RECT& changed, bool* shapeChanged) {
    *shapeChanged = false;
    if (!SameBasis(shown->basis, BasisOf(picture, composited, solid, scale))) return false;
    const bool shaped = Shaped(shown->basis);
    // Painted from the window's own pixels, uncut: nothing of the driver's to take anew.
    if (shown->direct != CAIRO_FORMAT_INVALID && !shaped) return true;
    std::vector<cairo_rectangle_int_t> runs;
    const RECT taken = Retake(shown, picture, changed, &runs);
    if (!shaped || IsRectEmpty(&taken)) return true;
    // The shape outside what was taken stays; inside, it is the runs found there.
    CairoRegion shape(cairo_region_copy(shown->inputShape.get()));
    const cairo_rectangle_int_t box = Box(taken);
    cairo_region_subtract_rectangle(shape.get(), &box);
    for (const cairo_rectangle_int_t& run : runs) cairo_region_union_rectangle(shape.get(), &run);
    AddSolid(shape.get(), solid);
    if (cairo_region_equal(shape.get(), shown->inputShape.get())) return true;
    if (shown->outputShape) shown->outputShape.reset(cairo_region_copy(shape.get()));
    shown->inputShape = std::move(shape);
    *shapeChanged = true;
    return true;
}

bool PaintWindowPixels(cairo_t* cr, HWND window, cairo_format_t format) {
    return port::user::UseWindowPicture(window, [&](const port::user::WindowPictureView& view) {
        const Surface& from = view.pixels;
        if (from.width <= 0 || from.height <= 0) return;
        // Cairo only reads through this surface; it never outlives the pixels' lock.
        BorrowedPixels pixels(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(from.pixels.data())),
            format, from.width, from.height, from.width * 4));
        PaintSmoothly(cr, pixels.get());
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    });
}

void PaintShown(cairo_t* cr, HWND window, const ShownPicture& shown) {
    if (shown.direct != CAIRO_FORMAT_INVALID && PaintWindowPixels(cr, window, shown.direct)) return;
    if (shown.pixels) {
        PaintSmoothly(cr, shown.pixels.get());
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
    }
}

}  // namespace port::driver
