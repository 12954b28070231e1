// The shared look of every picture: the palette of the dark theme and the few
// drawing moves the pictures are made of.
#pragma once

#include <cairo.h>

#include <string>

struct Rgb {
    double r, g, b;
};

namespace theme {
constexpr Rgb kNight{0.055, 0.063, 0.118};     // deepest background
constexpr Rgb kDusk{0.145, 0.122, 0.231};      // raised panels
constexpr Rgb kGold{0.851, 0.706, 0.420};      // trims and text
constexpr Rgb kPaleGold{0.988, 0.910, 0.690};  // highlights, hover text
constexpr Rgb kBronze{0.361, 0.251, 0.129};    // button bodies
constexpr Rgb kEmber{0.722, 0.176, 0.133};     // close buttons
constexpr Rgb kKey{1.0, 128.0 / 255.0, 1.0};   // the skin's transparent colour
}  // namespace theme

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path top to bottom from `top` to `bottom` colour.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Draws `text` centred on (cx, cy) in the CJK sans face at `px` pixels.
void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double px, Rgb colour,
                 bool bold, const char* family = "Noto Sans CJK SC");
// A crescent moon: the emblem of the logo, the icon and the skin.
void Crescent(cairo_t* cr, double cx, double cy, double radius, Rgb colour);
