/*
 * Draws the small interface pictures with cairo: plaque, round and title-bar buttons in normal and
 * hot looks, title-strip slices, border lines, the logo and the program icon. Each function paints
 * into a context whose origin is the picture's corner, sized by its arguments. StrokeGlyph is the
 * shared helper that outlines the window-control symbols. Shapes are built as paths, filled, then
 * rebuilt or preserved for an outline stroke.
 */
#include "pieces.h"

#include "paint.h"

#include <algorithm>
#include <cmath>

namespace {

// Height of the title bar in its own coordinates; TitleStrip lays its gradient and its gold rule
// at row 26 out against it.
constexpr double kTitleHeight = 27;

// s is the glyph's half-size around (cx, cy); each move_to starts an unconnected subpath, and the
// one stroke at the end draws them all with round caps.
void StrokeGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double s, Rgb colour,
                 double width) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (glyph) {
        case Glyph::kClose:
            cairo_move_to(cr, cx - s, cy - s);
            cairo_line_to(cr, cx + s, cy + s);
            cairo_move_to(cr, cx + s, cy - s);
            cairo_line_to(cr, cx - s, cy + s);
            break;
        case Glyph::kMinimise:
            cairo_move_to(cr, cx - s, cy + s * 0.6);
            cairo_line_to(cr, cx + s, cy + s * 0.6);
            break;
        case Glyph::kMaximise:
            cairo_rectangle(cr, cx - s, cy - s, 2 * s, 2 * s);
            cairo_move_to(cr, cx - s, cy - s + 1.5);
            cairo_line_to(cr, cx + s, cy - s + 1.5);
            break;
        case Glyph::kRestore:
            cairo_rectangle(cr, cx - s, cy - s * 0.4, s * 1.4, s * 1.4);
            cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
            cairo_line_to(cr, cx - s * 0.4, cy - s);
            cairo_line_to(cr, cx + s, cy - s);
            cairo_line_to(cr, cx + s, cy + s * 0.4);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
            break;
        case Glyph::kTray:
            cairo_move_to(cr, cx, cy - s);
            cairo_line_to(cr, cx, cy + s * 0.3);
            cairo_move_to(cr, cx - s * 0.55, cy - s * 0.25);
            cairo_line_to(cr, cx, cy + s * 0.3);
            cairo_line_to(cr, cx + s * 0.55, cy - s * 0.25);
            cairo_move_to(cr, cx - s, cy + s);
            cairo_line_to(cr, cx + s, cy + s);
            break;
    }
    cairo_stroke(cr);
}

}  // namespace

void PlaqueButton(cairo_t* cr, int w, int h, const std::string& label, double px, bool hot) {
    // Corner radius is a quarter of the height, capped at 8: 24 px high gives 6, 40 px gives 8.
    // The half-pixel offsets put the 1-px outline on whole pixel rows.
    const double r = std::min(h / 4.0, 8.0);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    if (hot)
        FillVertical(cr, 0, h, {0.55, 0.39, 0.18}, {0.33, 0.21, 0.09});
    else
        FillVertical(cr, 0, h, {0.30, 0.22, 0.14}, {0.12, 0.09, 0.07});
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    SetColour(cr, hot ? theme::kPaleGold : theme::kGold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Only plaques at least 30 px high get the faint second outline, inset by 3 px.
    if (h >= 30) {
        RoundedRect(cr, 3.5, 3.5, w - 7, h - 7, std::max(r - 3, 1.0));
        SetColour(cr, theme::kGold, 0.35);
        cairo_stroke(cr);
    }
    CentredText(cr, label, w / 2.0, h / 2.0, px, hot ? theme::kPaleGold : theme::kGold, h >= 30);
}

void RoundButton(cairo_t* cr, int w, int h, Glyph glyph, bool hot) {
    // The 3-px margin leaves room for the 2-px ring: a 32 × 32 button gets radius 13 and a glyph
    // half-size of about 4.9.
    const double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) / 2.0 - 3;
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    if (hot) {
        // The highlight's inner circle sits 4 px above the centre, so the hot face looks lit from
        // the top; fill_preserve keeps the circle for the ring stroke.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - 4, 2, cx, cy, radius);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.35, 0.25);
        cairo_pattern_add_color_stop_rgb(p, 1, theme::kEmber.r * 0.6, theme::kEmber.g * 0.6,
                                         theme::kEmber.b * 0.6);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    } else {
        SetColour(cr, theme::kNight, 0.85);
        cairo_fill_preserve(cr);
    }
    SetColour(cr, hot ? theme::kPaleGold : theme::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    StrokeGlyph(cr, glyph, cx, cy, radius * 0.38, hot ? theme::kPaleGold : theme::kGold, 2.4);
}

void TitleStrip(cairo_t* cr, int w, int h, int top) {
    cairo_save(cr);
    // Shifting up by top makes every slice show the same rows of one title-bar gradient. With top
    // 4 and h 20, the slice holds bar rows 4 to 23, and the gold rule at row 26 falls outside it.
    cairo_translate(cr, 0, -top);
    cairo_rectangle(cr, 0, top, w, h);
    FillVertical(cr, 0, kTitleHeight, {0.16, 0.13, 0.25}, {0.06, 0.06, 0.12});
    // A thin gold rule along the strip's bottom edge.
    cairo_rectangle(cr, 0, kTitleHeight - 1, w, 1);
    SetColour(cr, theme::kGold, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

void TitleButton(cairo_t* cr, int w, int h, Glyph glyph, bool hot) {
    if (hot) {
        RoundedRect(cr, 2, 2, w - 4, h - 4, 4);
        // Only the close button turns ember when hot; the others get a faint gold square.
        if (glyph == Glyph::kClose)
            SetColour(cr, theme::kEmber, 0.95);
        else
            SetColour(cr, theme::kGold, 0.28);
        cairo_fill(cr);
    }
    StrokeGlyph(cr, glyph, w / 2.0, h / 2.0, 5, hot ? theme::kPaleGold : theme::kGold, 1.6);
}

void BorderLine(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, theme::kNight);
    cairo_fill(cr);
    // The gold line runs along the middle of the strip's thin side.
    if (w < h)
        cairo_rectangle(cr, w / 2, 0, 1, h);
    else
        cairo_rectangle(cr, 0, h / 2, w, 1);
    SetColour(cr, theme::kGold, 0.8);
    cairo_fill(cr);
}

void Logo(cairo_t* cr, int size) {
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
    SetColour(cr, theme::kNight);
    cairo_fill_preserve(cr);
    SetColour(cr, theme::kGold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Crescent(cr, c - 0.5, c + 0.5, size * 0.3, theme::kPaleGold);
}

void AppIcon(cairo_t* cr, int size) {
    const double s = size;
    RoundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2);
    FillVertical(cr, 0, s, {0.22, 0.16, 0.34}, theme::kNight);
    RoundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2);
    SetColour(cr, theme::kGold);
    // The outline grows with the icon, a twentieth of its size but never under 1 px: 16 px gives
    // 1, 256 gives 12.8.
    cairo_set_line_width(cr, std::max(1.0, s / 20));
    cairo_stroke(cr);
    Crescent(cr, s * 0.47, s * 0.53, s * 0.3, theme::kPaleGold);
}
