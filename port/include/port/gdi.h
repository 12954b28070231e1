// Device contexts, bitmaps, blits, fonts and text (GDI).
#pragma once

#include <port/wintypes.h>
