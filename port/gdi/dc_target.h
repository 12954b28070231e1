// What a device context draws into, for the drawing code inside port/gdi (blits,
// text). A DC maps logical coordinates to pixels in three steps: add the viewport
// origin the client set, add the DC's own offset (a child window's place in its
// top-level surface), then keep only what falls inside the clip rectangle. The
// target below has the first two folded into `origin`.
#pragma once

#include <port/wintypes.h>

#include "gdi/surface.h"

namespace port::gdi {

struct DcTarget {
    PixelView pixels;  // the selected bitmap or the window surface
    POINT origin{};    // pixel position of logical (0, 0)
    RECT clip{};       // in pixels, already within `pixels`; may be empty
};

// False for a DC that is not valid or has nothing to draw into (the screen DC).
// A memory DC that still holds its default 1 x 1 bitmap is drawable, as on
// Windows. The view stays valid until the DC's bitmap or window changes.
bool GetDcTarget(HDC dc, DcTarget* target);

// Clips a rectangle given in pixels to the target's clip rectangle; false when
// nothing is left.
bool ClipToTarget(const DcTarget& target, RECT* pixels);

}  // namespace port::gdi
