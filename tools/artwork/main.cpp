// Draws every picture the resource script names, in the exact size and PNG
// colour type the client expects, into the folder given on the command line;
// with a second folder, the desktop's icons of the Linux packages there.
#include "desktop_icons.h"
#include "image_writers.h"
#include "paint.h"
#include "pieces.h"
#include "skin.h"

#include <cairo.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Painter = std::function<void(cairo_t*, int w, int h)>;

// id is both the resource number and the file name; w and h give the surface size; kind is the PNG
// colour type; paint draws the picture.
struct Picture {
    int id;
    int w, h;
    PngKind kind;
    Painter paint;
};

// A login-screen button lies on the skin: its picture carries the skin beneath
// it at (x, y), so that drawing it opaque leaves no seam.
Painter OnSkin(int x, int y, Painter face) {
    // Moving the origin by (-x, -y) brings the skin's point (x, y) to the picture's top left.
    // Picture 188 therefore shows the skin from (1118, 184) over its 43 x 42 pixels. save and
    // restore keep the shift away from the face drawn next.
    return [=](cairo_t* cr, int w, int h) {
        cairo_save(cr);
        cairo_translate(cr, -x, -y);
        DrawSkin(cr);
        cairo_restore(cr);
        cairo_new_path(cr);  // the skin's text leaves a current point behind
        face(cr, w, h);
    };
}

Painter Plaque(const std::string& label, double px, bool hot) {
    return [=](cairo_t* cr, int w, int h) { PlaqueButton(cr, w, h, label, px, hot); };
}

Painter Round(Glyph glyph, bool hot) {
    return [=](cairo_t* cr, int w, int h) { RoundButton(cr, w, h, glyph, hot); };
}

// A title-bar button whose top sits `top` rows into the title strip.
Painter OnStrip(int top, Painter face) {
    // The strip is painted first, and the button face is painted over it.
    return [=](cairo_t* cr, int w, int h) {
        TitleStrip(cr, w, h, top);
        face(cr, w, h);
    };
}

Painter Title(Glyph glyph, bool hot) {
    return [=](cairo_t* cr, int w, int h) { TitleButton(cr, w, h, glyph, hot); };
}

Painter Flat(Rgb colour) {
    return [=](cairo_t* cr, int w, int h) {
        cairo_rectangle(cr, 0, 0, w, h);
        SetColour(cr, colour);
        cairo_fill(cr);
    };
}

// Covers the whole surface in the deepest background colour, so no pixel is left transparent.
void Night(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, theme::kNight);
    cairo_fill(cr);
}

// The night fill goes under the plaque so the kRgb picture is fully opaque, as WritePng requires
// for that kind.
Painter BigButton(const std::string& label, bool hot) {
    return [=](cairo_t* cr, int w, int h) {
        Night(cr, w, h);
        PlaqueButton(cr, w, h, label, 18, hot);
    };
}

// WritePng throws on any pixel short of opaque unless the kind is kRgba. Every kRgb or kPal entry
// therefore needs a painter that covers all of its pixels, through the skin, the strip, a flat
// fill or the night fill. Only 170, 187 and 204 are written with alpha.
std::vector<Picture> Pictures() {
    constexpr PngKind kRgb = PngKind::kRgb, kRgba = PngKind::kRgba, kPal = PngKind::kPalette;
    // One painter each, shared by the two 1500-wide strips (219, 221) and the two border pieces
    // (222, 223).
    const Painter strip = [](cairo_t* cr, int w, int h) { TitleStrip(cr, w, h, 0); };
    const Painter border = [](cairo_t* cr, int w, int h) { BorderLine(cr, w, h); };
    std::vector<Picture> list = {
        {170, 1200, 800, kRgba, [](cairo_t* cr, int, int) { DrawSkin(cr); }},
        {183, 29, 30, kRgb, Flat(theme::kKey)},
        {184, 27, 27, kRgb, OnStrip(1, Title(Glyph::kTray, false))},
        {185, 27, 27, kRgb, OnStrip(1, Title(Glyph::kTray, true))},
        {186, 28, 27, kRgb, OnStrip(1, Title(Glyph::kClose, false))},
        {187, 28, 27, kRgba, Title(Glyph::kClose, true)},
        {188, 43, 42, kPal, OnSkin(1118, 184, Round(Glyph::kClose, false))},
        {189, 43, 42, kPal, OnSkin(1118, 184, Round(Glyph::kClose, true))},
        {190, 135, 42, kRgb, OnSkin(734, 225, Plaque("游戏论坛", 17, false))},
        {191, 135, 42, kRgb, OnSkin(734, 225, Plaque("游戏论坛", 17, true))},
        {192, 42, 36, kPal, OnSkin(1148, 227, Round(Glyph::kMinimise, false))},
        {193, 42, 36, kPal, OnSkin(1148, 227, Round(Glyph::kMinimise, true))},
        {194, 120, 42, kRgb, OnSkin(613, 225, Plaque("官方网站", 17, false))},
        {195, 120, 42, kRgb, OnSkin(613, 225, Plaque("官方网站", 17, true))},
        {196, 134, 48, kRgb, BigButton("进入游戏", false)},
        {197, 134, 48, kRgb, BigButton("进入游戏", true)},
        {198, 124, 42, kRgb, OnSkin(1010, 225, Plaque("账号充值", 17, false))},
        {199, 124, 42, kRgb, OnSkin(1010, 225, Plaque("账号充值", 17, true))},
        {200, 135, 42, kRgb, OnSkin(872, 225, Plaque("客服中心", 17, false))},
        {201, 135, 42, kRgb, OnSkin(872, 225, Plaque("客服中心", 17, true))},
        {202, 38, 18, kRgb, OnStrip(5, Plaque("论坛", 12, false))},
        {203, 38, 18, kRgb, OnStrip(5, Plaque("论坛", 12, true))},
        {204, 25, 25, kRgba, [](cairo_t* cr, int w, int) { Logo(cr, w); }},
        {205, 27, 27, kRgb, OnStrip(1, Title(Glyph::kMaximise, false))},
        {206, 27, 27, kRgb, OnStrip(1, Title(Glyph::kMaximise, true))},
        {207, 28, 27, kRgb, OnStrip(1, Title(Glyph::kMinimise, false))},
        {208, 28, 27, kRgb, OnStrip(1, Title(Glyph::kMinimise, true))},
        {209, 27, 27, kRgb, OnStrip(1, Title(Glyph::kRestore, false))},
        {210, 27, 27, kRgb, OnStrip(1, Title(Glyph::kRestore, true))},
        {211, 38, 18, kRgb, OnStrip(5, Plaque("官网", 12, false))},
        {212, 38, 18, kRgb, OnStrip(5, Plaque("官网", 12, true))},
        {213, 38, 18, kRgb, OnStrip(5, Plaque("充值", 12, false))},
        {214, 38, 18, kRgb, OnStrip(5, Plaque("充值", 12, true))},
        {215, 38, 18, kRgb, OnStrip(5, Plaque("客服", 12, false))},
        {216, 38, 18, kRgb, OnStrip(5, Plaque("客服", 12, true))},
        {217, 38, 18, kRgb, OnStrip(5, Plaque("设置", 12, false))},
        {218, 38, 18, kRgb, OnStrip(5, Plaque("设置", 12, true))},
        {219, 1500, 27, kRgb, strip},
        {221, 1500, 27, kRgb, strip},
        {222, 3, 359, kRgb, border},
        {223, 469, 4, kRgb, border},
        {224, 27, 27, kRgb, OnStrip(0, Title(Glyph::kClose, false))},
        {225, 27, 27, kRgb, OnStrip(0, Title(Glyph::kClose, true))},
        {226, 134, 48, kRgb, BigButton("开始游戏", false)},
        {227, 134, 48, kRgb, BigButton("开始游戏", true)},
    };
    return list;
}

// Returns a surface the caller owns and must destroy. The context is released here, and the
// drawing stays on the surface.
cairo_surface_t* Render(int w, int h, const Painter& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    paint(cr, w, h);
    cairo_destroy(cr);
    return surface;
}

}  // namespace

int main(int argc, char** argv) {
    // Status 2 is kept for a wrong argument count; status 1 is for a failed write, caught below.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <res folder> [<desktop icon folder>]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    try {
        for (const Picture& p : Pictures()) {
            cairo_surface_t* surface = Render(p.w, p.h, p.paint);
            // For example, id 183 is written as <res folder>/images/183.png.
            WritePng(surface, p.kind, out + "/images/" + std::to_string(p.id) + ".png");
            cairo_surface_destroy(surface);
        }
        // The unreferenced bitmap resource has the size and look of 183.
        cairo_surface_t* bitmap = Render(29, 30, Flat(theme::kKey));
        WriteBmp24(bitmap, out + "/images/220.bmp");
        cairo_surface_destroy(bitmap);

        std::vector<cairo_surface_t*> icons;
        // The icon file carries three sizes; AppIcon takes the width as its size.
        for (int size : {16, 32, 48})
            icons.push_back(Render(size, size, [](cairo_t* cr, int w, int) { AppIcon(cr, w); }));
        WriteIco(icons, out + "/tovrahavlen.ico");
        for (cairo_surface_t* s : icons) cairo_surface_destroy(s);
        // Desktop icons are written only when a second folder is given.
        if (argc == 3) WriteDesktopIcons(argv[2]);
    } catch (const std::exception& e) {
        // Any writer's std::runtime_error (from a cannot-write or transparent-pixel case) ends the
        // run here.
        std::fprintf(stderr, "artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
