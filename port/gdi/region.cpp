/*
 * Regions are kept as a box plus corner ellipse diameters. CreateRectRgn is a rounded rectangle
 * with zero diameters. GetRgnBox and PtInRegion look the handle up, then read the box or call
 * Region::Contains, which tests the box first and then the corner ellipses.
 */
#include <port/gdi.h>

#include "gdi/region.h"

#include <algorithm>
#include <cstdlib>

namespace port::gdi {

bool Region::Contains(int x, int y) const {
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
    // Each radius is half its diameter, capped at half the box: a box 100 wide with ellipseWidth
    // 300 gives rx = min(150, 50) = 50, so the corners meet in the middle.
    const int rx = std::min(ellipseWidth / 2, (box.right - box.left) / 2);
    const int ry = std::min(ellipseHeight / 2, (box.bottom - box.top) / 2);
    // A zero radius (a plain rectangle, or a diameter of 1, since 1 / 2 is 0) leaves the box test
    // as the whole answer.
    if (rx <= 0 || ry <= 0) return true;
    // Inside a corner square, the point must lie within that corner's ellipse
    // quarter (measured from pixel centres).
    const double cx = x < box.left + rx     ? box.left + rx
                      : x >= box.right - rx ? box.right - rx
                                            : x + 0.5;
    const double cy = y < box.top + ry       ? box.top + ry
                      : y >= box.bottom - ry ? box.bottom - ry
                                             : y + 0.5;
    // Outside the corner squares the centre equals the pixel centre, so that axis adds nothing.
    // Example with rx = ry = 10 and the box at the origin: pixel (0, 0) gives nx = ny = -0.95, and
    // 1.805 > 1, so the pixel is outside.
    const double nx = (x + 0.5 - cx) / rx;
    const double ny = (y + 0.5 - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
}

}  // namespace port::gdi

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    // Windows orders the corners itself.
    const RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                   std::max(top, bottom)};
    // Negative diameters act as positive ones.
    return static_cast<HRGN>(port::gdi::AddObject(
        std::make_unique<port::gdi::Region>(box, std::abs(ellipseWidth), std::abs(ellipseHeight))));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return CreateRoundRectRgn(left, top, right, bottom, 0, 0);
}

int GetRgnBox(HRGN region, LPRECT box) {
    const auto* r = port::gdi::Find<port::gdi::Region>(region);
    if (r == nullptr || box == nullptr) return RGN_ERROR;
    *box = r->box;
    // An empty box is still copied out before NULLREGION is returned.
    return r->box.left >= r->box.right || r->box.top >= r->box.bottom ? NULLREGION : SIMPLEREGION;
}

BOOL PtInRegion(HRGN region, int x, int y) {
    const auto* r = port::gdi::Find<port::gdi::Region>(region);
    return r != nullptr && r->Contains(x, y) ? TRUE : FALSE;
}
