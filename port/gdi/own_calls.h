// GDI calls that GDI makes of itself, but the client does not: declared for it
// here, not in include/port/gdi.h, which holds what the client calls.
#pragma once

#include <port/windows.h>

DWORD GetSysColor(int index);
HFONT CreateFontIndirectW(const LOGFONTW* font);
