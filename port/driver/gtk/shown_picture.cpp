#include "driver/gtk/shown_picture.h"

#include "user/layered.h"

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

CairoRegion RegionOfRuns(const std::vector<cairo_rectangle_int_t>& runs,
                         const std::vector<RECT>& solid) {
    CairoRegion region(cairo_region_create_rectangles(runs.data(), static_cast<int>(runs.size())));
    for (const RECT& r : solid) {
        const cairo_rectangle_int_t box{static_cast<int>(r.left), static_cast<int>(r.top),
                                        static_cast<int>(r.right - r.left),
                                        static_cast<int>(r.bottom - r.top)};
        cairo_region_union_rectangle(region.get(), &box);
    }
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

// Enlarging blends each screen pixel with the neighbours of its window pixel, so
// a kept pixel at the edge of the shape would take on the colour of the cut one
// beside it: the key colour, or black. Each cut pixel lends the colour of a kept
// neighbour instead (opaque pixels only, as shown without a compositor); the
// shape still cuts it away.
void LendEdgeColours(cairo_surface_t* picture) {
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    unsigned char* data = cairo_image_surface_get_data(picture);
    const std::vector<unsigned char> kept(data,
                                          data + static_cast<std::ptrdiff_t>(height) * stride);
    auto at = [stride](const unsigned char* rows, int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(rows +
                                                      static_cast<std::ptrdiff_t>(y) * stride)[x];
    };
    // Side neighbours before corner ones: they are the nearer.
    static const int kNeighbours[][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                         {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0) continue;
            for (const auto& d : kNeighbours) {
                const int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const std::uint32_t p = at(kept.data(), nx, ny);
                if ((p >> 24) == 0) continue;
                row[x] = p;
                break;
            }
        }
    }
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
    const LayeredInfo& layered = picture.info.layered;
    const bool shaped = layered.layered || picture.region != nullptr;
    // Without a compositor, what is at least half covered shows; with one, any coverage.
    const std::uint32_t least = composited ? 1 : 128;

    ShownPicture shown;
    shown.direct = DirectFormat(layered, picture.region != nullptr, composited);
    // Enlarged, opaque pixels painted as stored would blend with the cut ones
    // beside them, key colour and all.
    if (scale > 1 && shaped && shown.direct == CAIRO_FORMAT_RGB24)
        shown.direct = CAIRO_FORMAT_INVALID;
    // Shown as stored and not shaped: nothing to look at here.
    if (shown.direct != CAIRO_FORMAT_INVALID && !shaped) return shown;

    unsigned char* data = nullptr;
    int stride = 0;
    if (shown.direct == CAIRO_FORMAT_INVALID) {
        shown.pixels.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, from.width),
                                                      std::max(1, from.height)));
        cairo_surface_flush(shown.pixels.get());
        data = cairo_image_surface_get_data(shown.pixels.get());
        stride = cairo_image_surface_get_stride(shown.pixels.get());
    }
    std::vector<cairo_rectangle_int_t> runs;
    for (int y = 0; y < from.height; ++y) {
        auto* row =
            data == nullptr
                ? nullptr
                : reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        int runStart = -1;
        for (int x = 0; x <= from.width; ++x) {
            bool in = false;
            if (x < from.width) {
                std::uint32_t p = (picture.region && !picture.region->Contains(x, y))
                                      ? 0
                                      : port::user::ScreenPixel(layered, from.Row(y)[x]);
                in = (p >> 24) >= least;
                if (row != nullptr) {
                    if (!composited) p = in ? (Straight(p) | 0xFF000000u) : 0;
                    row[x] = p;
                }
            }
            if (in && runStart < 0) runStart = x;
            if (!in && runStart >= 0) {
                runs.push_back({runStart, y, x - runStart, 1});
                runStart = -1;
            }
        }
    }
    if (shown.pixels && scale > 1 && !composited) LendEdgeColours(shown.pixels.get());
    if (shown.pixels) cairo_surface_mark_dirty(shown.pixels.get());
    if (shaped) {
        shown.inputShape = RegionOfRuns(runs, solid);
        // Opaque pixels painted as stored: the shape is what cuts the see-through ones.
        if (!composited || shown.direct == CAIRO_FORMAT_RGB24)
            shown.outputShape = RegionOfRuns(runs, solid);
    }
    return shown;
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
