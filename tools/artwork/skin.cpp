/*
 * Paints the 1200 × 800 login skin with cairo. Its layers are a shadow, the rounded frame, a night
 * landscape panel on the left, the dark login-page area on the right, two lines of advice text and
 * a title banner. DrawSkin fixes their order, later layers painting over earlier ones. The banner
 * comes last so that it overlaps the frame's top edge. Coordinates are absolute skin pixels, with
 * the frame and art panel placed by the constants below.
 */
#include "skin.h"

#include "paint.h"

#include <cmath>
#include <cstdint>

namespace {

// The frame leaves 8 px left and right (8 + 1184 = 1192) for the shadow rings; the art panel spans
// x 26 to 494 and y 184 to 774.
constexpr double kFrameX = 8, kFrameY = 164, kFrameW = 1184, kFrameH = 628, kFrameR = 22;
constexpr double kArtX = 26, kArtY = 184, kArtW = 468, kArtH = 590;

// Soft, partly transparent edge: rings of falling alpha around the frame.
void Shadow(cairo_t* cr) {
    // Rings run from widest to narrowest, each at alpha 0.09, so near the frame up to eight
    // overlap. That gives 1 − 0.91^8, about 0.53 opacity, fading to 0.09 at the outermost ring;
    // the +2 shifts the shadow down.
    for (int i = 8; i >= 1; --i) {
        RoundedRect(cr, kFrameX - i, kFrameY - i + 2, kFrameW + 2 * i, kFrameH + 2 * i,
                    kFrameR + i);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.09);
        cairo_fill(cr);
    }
}

void Frame(cairo_t* cr) {
    RoundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, kFrameR);
    FillVertical(cr, kFrameY, kFrameY + kFrameH, theme::kDusk, theme::kNight);
    RoundedRect(cr, kFrameX + 1.5, kFrameY + 1.5, kFrameW - 3, kFrameH - 3, kFrameR - 1.5);
    SetColour(cr, theme::kGold, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, kFrameX + 6.5, kFrameY + 6.5, kFrameW - 13, kFrameH - 13, kFrameR - 6);
    SetColour(cr, theme::kGold, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Stars(cairo_t* cr) {
    // A fixed seed and a linear congruential step give the same stars on every run; next() keeps
    // the top 24 bits of the state, scaled into [0, 1).
    std::uint32_t seed = 20261212;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    // Each star takes four draws in the order x, y, radius, alpha, so changing that order or the
    // count moves every star. Stars stay in the upper 55% of the panel, y 184 to about 508.
    for (int i = 0; i < 140; ++i) {
        const double x = kArtX + next() * kArtW, y = kArtY + next() * kArtH * 0.55;
        const double r = 0.4 + next() * 1.1;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, theme::kPaleGold, 0.35 + next() * 0.6);
        cairo_fill(cr);
    }
}

void Ridge(cairo_t* cr, double base, double amplitude, double phase, Rgb colour) {
    cairo_move_to(cr, kArtX, kArtY + kArtH);
    for (double x = 0; x <= kArtW; x += 4) {
        // The three weights add to 1, so the edge stays within base ± amplitude; x steps by 4 and
        // reaches 468 exactly.
        const double y = base - amplitude * (0.55 * std::sin(x / 61.0 + phase) +
                                             0.3 * std::sin(x / 23.0 + 2 * phase) +
                                             0.15 * std::sin(x / 9.0 + phase));
        cairo_line_to(cr, kArtX + x, y);
    }
    // Closing down to the panel's bottom turns the edge into a filled hill, and later ridges paint
    // over earlier ones.
    cairo_line_to(cr, kArtX + kArtW, kArtY + kArtH);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void Castle(cairo_t* cr) {
    // stone matches the nearest ridge's colour, so that ridge, drawn after the castle, merges with
    // the foot of the walls.
    const Rgb stone{0.035, 0.035, 0.075};
    const double ground = 700;  // the nearest ridge hides the foot of the walls
    struct Tower {
        double x, w, h;
    };
    const Tower towers[] = {
        {170, 34, 210}, {212, 60, 160}, {280, 26, 250}, {314, 58, 175}, {380, 30, 205}};
    SetColour(cr, stone);
    cairo_rectangle(cr, 160, ground - 125, 260, 125);
    cairo_fill(cr);
    for (const Tower& t : towers) {
        cairo_rectangle(cr, t.x, ground - t.h, t.w, t.h);
        cairo_move_to(cr, t.x - 5, ground - t.h);
        cairo_line_to(cr, t.x + t.w / 2, ground - t.h - t.w * 1.2);
        cairo_line_to(cr, t.x + t.w + 5, ground - t.h);
        cairo_close_path(cr);
        SetColour(cr, stone);
        cairo_fill(cr);
        // Windows run every 34 px from 18 px below a tower's top while above ground − 30: the
        // 160-px tower gets them at 558, 592, 626 and 660.
        for (double y = ground - t.h + 18; y < ground - 30; y += 34) {
            cairo_rectangle(cr, t.x + t.w / 2 - 3, y, 6, 10);
            SetColour(cr, {1.0, 0.78, 0.38}, 0.9);
            cairo_fill(cr);
        }
    }
}

void ArtPanel(cairo_t* cr) {
    cairo_save(cr);
    RoundedRect(cr, kArtX, kArtY, kArtW, kArtH, 14);
    // The clip keeps the stars, the halo paint and the mist inside the rounded panel; restore
    // drops it before the border is stroked.
    cairo_clip(cr);
    cairo_rectangle(cr, kArtX, kArtY, kArtW, kArtH);
    FillVertical(cr, kArtY, kArtY + kArtH, {0.04, 0.06, 0.16}, {0.30, 0.18, 0.36});
    Stars(cr);
    // Moon with a halo.
    cairo_pattern_t* halo = cairo_pattern_create_radial(380, 280, 20, 380, 280, 150);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.93, 0.75, 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.93, 0.75, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    Crescent(cr, 380, 280, 48, theme::kPaleGold);
    Ridge(cr, 560, 70, 0.3, {0.13, 0.10, 0.22});
    Ridge(cr, 610, 45, 1.7, {0.08, 0.07, 0.15});
    Castle(cr);
    Ridge(cr, 668, 30, 4.1, {0.035, 0.035, 0.075});
    // Mist over the valley.
    cairo_rectangle(cr, kArtX, 620, kArtW, 160);
    cairo_pattern_t* mist = cairo_pattern_create_linear(0, 620, 0, 780);
    cairo_pattern_add_color_stop_rgba(mist, 0, 0.7, 0.65, 0.85, 0);
    cairo_pattern_add_color_stop_rgba(mist, 1, 0.7, 0.65, 0.85, 0.25);
    cairo_set_source(cr, mist);
    cairo_fill(cr);
    cairo_pattern_destroy(mist);
    cairo_restore(cr);
    RoundedRect(cr, kArtX + 0.5, kArtY + 0.5, kArtW - 1, kArtH - 1, 14);
    SetColour(cr, theme::kGold, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The game's name on a banner that rises above the frame into the transparent top.
void Title(cairo_t* cr) {
    // The glow is flattened to fade out above the banner before the picture's top
    // edge: cut off there, it would end in a straight line over the desktop.
    cairo_save(cr);
    cairo_translate(cr, 260, 128);
    // Squashing y by 124/230 turns the 230-px glow into an ellipse that reaches 124 px above its
    // centre at y 128, ending at y 4.
    cairo_scale(cr, 1, 124.0 / 230);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 10, 0, 0, 230);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.85, 0.70, 0.42, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.85, 0.70, 0.42, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, 230, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);

    RoundedRect(cr, 70, 78, 380, 104, 16);
    FillVertical(cr, 78, 182, {0.20, 0.14, 0.28}, theme::kNight);
    RoundedRect(cr, 71, 79, 378, 102, 15);
    SetColour(cr, theme::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Crescent(cr, 118, 130, 28, theme::kGold);
    CentredText(cr, "Morvale", 282, 118, 54, theme::kPaleGold, true, "DejaVu Serif");
    CentredText(cr, "暮 光 王 座", 282, 163, 17, theme::kGold, false);
}

void PageArea(cairo_t* cr) {
    // The strip behind the front form's buttons.
    RoundedRect(cr, 600, 218, 548, 54, 8);
    FillVertical(cr, 218, 272, {0.10, 0.08, 0.17}, {0.16, 0.12, 0.24});
    // The frame around the login page; the page itself covers the inside.
    cairo_rectangle(cr, 508, 264, 640, 412);
    SetColour(cr, theme::kGold, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 516, 272, 624, 396);
    SetColour(cr, {0.03, 0.03, 0.06});
    cairo_fill(cr);
    // x 828 is the middle of the page interior, 516 + 624 / 2; the advice lines use the same
    // centre.
    CentredText(cr, "正在连接服务器……", 828, 430, 18, theme::kGold, false);
}

void Advice(cairo_t* cr) {
    const Rgb muted{0.62, 0.55, 0.42};
    CentredText(cr, "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。", 828, 706, 13, muted,
                false);
    CentredText(cr, "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。", 828, 730, 13, muted,
                false);
}

}  // namespace

void DrawSkin(cairo_t* cr) {
    Shadow(cr);
    Frame(cr);
    ArtPanel(cr);
    PageArea(cr);
    Advice(cr);
    Title(cr);
}
