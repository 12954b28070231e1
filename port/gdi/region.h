// Regions: a rectangle whose corners may be rounded, the only shapes the client
// asks for (window regions).
#pragma once

#include <port/wintypes.h>

#include "gdi/objects.h"

namespace port::gdi {

struct Region : Object {
    static constexpr ObjectKind kKind = ObjectKind::Region;
    Region(RECT r, int ew, int eh) : Object(kKind), box(r), ellipseWidth(ew), ellipseHeight(eh) {}
    const RECT box;
    const int ellipseWidth;
    const int ellipseHeight;

    bool Contains(int x, int y) const;
};

}  // namespace port::gdi
