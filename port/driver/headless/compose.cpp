/*
 * Puts the headless desktop's windows together into pixels in memory, from
 * port::user::ShownWindowPictures. Each pixel passes through Shown, which applies the window's
 * region and ScreenPixel's layered rules. CaptureDesktop then blends that pixel with Over.
 * CaptureShownWindow instead turns one window's premultiplied pixels into straight alpha.
 */
#include "driver/headless/desktop_pictures.h"

#include "user/layered.h"
#include "user/window_snapshot.h"

namespace port::driver {

namespace {

std::uint32_t Channel(std::uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// Premultiplied `top` over opaque `below`.
std::uint32_t Over(std::uint32_t top, std::uint32_t below) {
    // keep is what shows through of the pixel below. The added 127 rounds to the nearest value:
    // top red 100 at alpha 128 over red 200 gives keep 127, then 100 + (25400 + 127) / 255 = 200.
    // The result is always opaque.
    const std::uint32_t keep = 255 - (top >> 24);
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (Channel(top, shift) + (Channel(below, shift) * keep + 127) / 255) << shift;
    return out;
}

// Undoes the premultiplication, with rounding: alpha 128 and channel 64 give (16320 + 64) / 128 =
// 128. A channel above its alpha is capped at 255. Alpha 0 gives 0 for every channel.
std::uint32_t Straight(std::uint32_t premultiplied) {
    const std::uint32_t a = premultiplied >> 24;
    if (a == 0) return 0;
    std::uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<std::uint32_t>(255, (Channel(premultiplied, shift) * 255 + a / 2) / a)
               << shift;
    return out;
}

// The window's pixel at (x, y) of its own surface as the screen shows it.
std::uint32_t Shown(const port::user::WindowPicture& p, int x, int y) {
    // Outside the region the pixel is 0, which Over treats as fully transparent.
    if (p.region && !p.region->Contains(x, y)) return 0;
    return port::user::ScreenPixel(p.info.layered, p.pixels.Row(y)[x]);
}

}  // namespace

Surface CaptureDesktop() {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    Surface desktop(width, height);
    std::fill(desktop.pixels.begin(), desktop.pixels.end(), 0xFF000000u);
    const std::vector<port::user::WindowPicture> pictures = port::user::ShownWindowPictures();
    // The list is painted from its end to its start, so its first entry ends up on top.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        const RECT& r = it->info.rect;
        // Rows and columns are clamped to the screen, so a window that is partly off-screen draws
        // only the part that is on it.
        for (int y = std::max(0, static_cast<int>(r.top));
             y < std::min(height, static_cast<int>(r.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(r.left));
                 x < std::min(width, static_cast<int>(r.right)); ++x) {
                const int wx = x - r.left, wy = y - r.top;
                // The rect can be larger than the picture, and pixels past the picture are
                // skipped.
                if (wx >= it->pixels.width || wy >= it->pixels.height) continue;
                desktop.Row(y)[x] = Over(Shown(*it, wx, wy), desktop.Row(y)[x]);
            }
    }
    return desktop;
}

bool CaptureShownWindow(HWND window, Surface* pixels) {
    for (const port::user::WindowPicture& p : port::user::ShownWindowPictures()) {
        if (p.info.hwnd != window) continue;
        *pixels = Surface(p.pixels.width, p.pixels.height);
        for (int y = 0; y < p.pixels.height; ++y)
            for (int x = 0; x < p.pixels.width; ++x) pixels->Row(y)[x] = Straight(Shown(p, x, y));
        return true;
    }
    return false;
}

}  // namespace port::driver
