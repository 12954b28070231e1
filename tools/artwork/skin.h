// The 1200 x 800 login skin and the places on it that the front form's buttons
// cover: the buttons are painted over the same skin so that they sit seamlessly.
#pragma once

#include <cairo.h>

void DrawSkin(cairo_t* cr);
