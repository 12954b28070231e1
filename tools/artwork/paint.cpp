/*
 * Small cairo helpers the pictures are drawn with: setting a colour, adding a rounded rectangle,
 * filling with a vertical gradient, drawing text centred on its ink, and the crescent emblem.
 * RoundedRect only adds a closed sub-path to the current path. FillVertical and both branches of
 * Crescent consume the path by filling. CentredText sets the current point where the layout is
 * drawn.
 */
#include "paint.h"

#include <pango/pangocairo.h>

#include <cmath>

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Starting a new sub-path keeps the first arc from being joined to any earlier current point.
    // The corners then run clockwise from the top right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    // The gradient varies only along y, from y0 to y1 in user space. It fills the current path,
    // and the pattern is released afterwards.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double px, Rgb colour,
                 bool bold, const char* family) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    // The absolute size is in Pango units, pixels times PANGO_SCALE.
    pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    // Centre the ink, not the logical box: CJK fonts carry a tall line gap.
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Ink extents are measured from the layout's origin, so ink.x and ink.y are subtracted. With
    // ink.x = 1 and width 20, the origin goes to cx - 11 and the ink spans cx - 10 to cx + 10.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    SetColour(cr, colour);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

void Crescent(cairo_t* cr, double cx, double cy, double radius, Rgb colour) {
    cairo_save(cr);
    // A vector file cannot keep a cleared group as a shape: there the disc less
    // the offset disc is a clipped even-odd path. The pixel pictures keep the
    // group's edges they were drawn with.
    if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_SVG) {
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        // With even-odd filling clipped to the first disc, points inside both discs are left
        // empty, and only the crescent outside the offset disc is filled.
        cairo_arc(cr, cx + radius * 0.42, cy - radius * 0.28, radius * 0.86, 0, 2 * M_PI);
        SetColour(cr, colour);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    // The whole disc is drawn into a group, the offset disc is cleared from it, and only the
    // remainder is painted onto the target. restore then puts back the operator and the source.
    cairo_push_group(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    SetColour(cr, colour);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx + radius * 0.42, cy - radius * 0.28, radius * 0.86, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}
