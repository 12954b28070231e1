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

}  // namespace

ShownPicture MakeShownPicture(const port::user::WindowPicture& picture, bool composited,
                              const std::vector<RECT>& solid) {
    const Surface& from = picture.pixels;
    const port::test::LayeredInfo& layered = picture.info.layered;
    const bool shaped = layered.layered || picture.region != nullptr;
    // Without a compositor, what is at least half covered shows; with one, any coverage.
    const std::uint32_t least = composited ? 1 : 128;

    ShownPicture shown;
    shown.pixels.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, from.width),
                                                  std::max(1, from.height)));
    cairo_surface_flush(shown.pixels.get());
    unsigned char* data = cairo_image_surface_get_data(shown.pixels.get());
    const int stride = cairo_image_surface_get_stride(shown.pixels.get());
    std::vector<cairo_rectangle_int_t> runs;
    for (int y = 0; y < from.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        int runStart = -1;
        for (int x = 0; x <= from.width; ++x) {
            bool in = false;
            if (x < from.width) {
                std::uint32_t p = (picture.region && !picture.region->Contains(x, y))
                                      ? 0
                                      : port::user::ScreenPixel(layered, from.Row(y)[x]);
                in = (p >> 24) >= least;
                if (!composited) p = in ? (Straight(p) | 0xFF000000u) : 0;
                row[x] = p;
            }
            if (in && runStart < 0) runStart = x;
            if (!in && runStart >= 0) {
                runs.push_back({runStart, y, x - runStart, 1});
                runStart = -1;
            }
        }
    }
    cairo_surface_mark_dirty(shown.pixels.get());
    if (shaped) {
        shown.inputShape = RegionOfRuns(runs, solid);
        if (!composited) shown.outputShape = RegionOfRuns(runs, solid);
    }
    return shown;
}

}  // namespace port::driver
