// A rectangle filled with one flat colour, for the parts of a form that are no
// skin picture.
#pragma once

#include "base/platform.h"

// Draws nothing for an empty rectangle.
void FillSolid(HDC hdc, const RECT& box, COLORREF colour);
