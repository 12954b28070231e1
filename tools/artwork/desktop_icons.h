// The application icon as the desktop's icon theme wants it: one PNG for each
// size a panel, menu or software centre asks for, and a scalable drawing.
#pragma once

#include <string>

// Writes <folder>/<n>x<n>/apps/tovrahavlen.png and scalable/apps/tovrahavlen.svg;
// throws std::runtime_error when a file cannot be written.
void WriteDesktopIcons(const std::string& folder);
