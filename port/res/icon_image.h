// The pixels behind an icon handle, for the display driver that shows it
// (window class icons, the tray): straight (not premultiplied) B, G, R, A.
#pragma once

#include <port/wintypes.h>

#include "gdi/surface.h"

namespace port::res {

// Null for a handle LoadIconW did not return.
const Surface* IconImage(HICON icon);

}  // namespace port::res
