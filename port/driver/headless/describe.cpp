/*
 * Lists the top-level windows as text, one line each, in the order TopLevelWindows gives. Text is
 * converted from wide to UTF-8. The flags are printed by the stream as 1 or 0, and LayeredText
 * sums up the layered attributes.
 */
#include "driver/headless/desktop_pictures.h"
#include "user/window_snapshot.h"

#include "sys/text_convert.h"

#include <cstdio>
#include <sstream>

namespace port::driver {

namespace {

std::string Hex(std::uintptr_t value, int digits) {
    char text[24];
    // A width of 0 means no padding; style 0x10 with 8 digits gives "0x00000010". The 24 bytes
    // hold "0x", 16 digits and the terminator.
    std::snprintf(text, sizeof text, "0x%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string LayeredText(const LayeredInfo& l) {
    if (!l.layered) return "no";
    if (l.flags == 0) return "unset";
    // The flags are read as ULW_ values after an UpdateLayeredWindow picture, and as LWA_ values
    // otherwise. LWA_ALPHA with alpha 200 gives "attributes+alpha:200".
    std::string text = l.updated ? "picture" : "attributes";
    if (l.flags & (l.updated ? ULW_COLORKEY : LWA_COLORKEY))
        text += "+key:rgb(" + std::to_string(GetRValue(l.key)) + "," +
                std::to_string(GetGValue(l.key)) + "," + std::to_string(GetBValue(l.key)) + ")";
    if (l.flags & (l.updated ? ULW_ALPHA : LWA_ALPHA))
        text += "+alpha:" + std::to_string(l.alpha) + (l.perPixelAlpha ? "+per-pixel" : "");
    return text;
}

}  // namespace

std::string DescribeWindows() {
    std::ostringstream out;
    for (const WindowInfo& w : port::user::TopLevelWindows()) {
        const RECT& r = w.rect;
        out << "window " << Hex(reinterpret_cast<std::uintptr_t>(w.hwnd), 0) << " class=\""
            << port::Utf8FromWide(w.className) << "\" title=\"" << port::Utf8FromWide(w.title)
            << "\" style=" << Hex(w.style, 8) << " exstyle=" << Hex(w.exStyle, 8) << " rect=("
            << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")"
            << " visible=" << w.visible << " minimized=" << w.minimized << " topmost=" << w.topmost
            << " owner=" << Hex(reinterpret_cast<std::uintptr_t>(w.owner), 0)
            << " layered=" << LayeredText(w.layered) << "\n";
    }
    return out.str();
}

}  // namespace port::driver
