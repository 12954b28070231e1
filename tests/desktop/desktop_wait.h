// Waiting in tests of the desktop edition: the thread's messages and GTK's
// events run while a condition is not yet met, up to a time-out.
#pragma once

#include "base/platform.h"

#include <cstdint>
#include <functional>
#include <string>

// Runs messages and events until `done` holds; false when `timeoutMs` passed first.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// The colour the X server shows at a point of the screen, as 0xRRGGBB.
std::uint32_t ScreenColour(int x, int y);

// Runs a command line (an X tool such as xdotool) to its end; its exit status.
int RunTool(const std::string& commandLine);
