// The pixels behind an icon handle, for the display driver that shows it
// (window class icons, the tray): straight (not premultiplied) B, G, R, A.
#pragma once

#include <port/wintypes.h>

#include "gdi/surface.h"

#include <vector>

namespace port::res {

// Null for a handle LoadIconW did not return.
const Surface* IconImage(HICON icon);
// Every size the icon's resource holds, smallest first as the resource lists
// them; empty for a handle LoadIconW did not return.
std::vector<const Surface*> IconSizes(HICON icon);

}  // namespace port::res
