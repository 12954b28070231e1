// The headless desktop as words and pictures: what the run command's dump
// prints and saves, and what tests compare.
#pragma once

#include <port/windows.h>

#include "gdi/surface.h"

#include <string>

namespace port::driver {

// One line per top-level window: handle, class, title, styles, place, state.
std::string DescribeWindows();
// A top-level window as the screen shows it, with straight alpha: 0 where it
// is invisible (key colour, alpha 0, outside its region), 255 where opaque.
bool CaptureShownWindow(HWND window, Surface* pixels);
// The desktop as a screen would show it: windows bottom to top over a black
// background, layered windows blended by their attributes; opaque.
Surface CaptureDesktop();
// Writes pixels (B, G, R, straight alpha) as an 8-bit RGBA PNG file.
bool SavePng(const Surface& pixels, const std::string& path);

}  // namespace port::driver
