// The small pictures: buttons in their normal and hover looks, title strips,
// borders, the logo and the program icon. Each draws into a context whose
// origin is the picture's top-left corner and whose size is (w, h).
#pragma once

#include <cairo.h>

#include <string>

enum class Glyph { kClose, kMinimise, kMaximise, kRestore, kTray };

// A framed plaque with a centred label; `hot` is the hover and pressed look.
void PlaqueButton(cairo_t* cr, int w, int h, const std::string& label, double px, bool hot);
// A round gold-ringed button with a glyph, for the login screen's corner.
void RoundButton(cairo_t* cr, int w, int h, Glyph glyph, bool hot);
// A flat title-bar button: the glyph alone, on a lit square when `hot`.
void TitleButton(cairo_t* cr, int w, int h, Glyph glyph, bool hot);
// The title-bar background from row `top` down, the same under every button.
void TitleStrip(cairo_t* cr, int w, int h, int top);
void BorderLine(cairo_t* cr, int w, int h);
void Logo(cairo_t* cr, int size);
void AppIcon(cairo_t* cr, int size);
