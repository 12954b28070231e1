// What the gtk driver paints of a window, checked on a cairo image: opaque
// windows and premultiplied alpha under a compositor are painted straight from
// the window's own pixels, the rest from a converted picture, and the shapes cut
// away what Windows shows as see-through.
#include "driver/gtk/shown_picture.h"
#include "tests/support/test_dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace {

using port::driver::CairoSurface;
using port::driver::MakeShownPicture;
using port::driver::PaintShown;
using port::driver::PaintWindowPixels;
using port::driver::ShownPicture;
using port::driver::UpdateShownPicture;

constexpr wchar_t kClass[] = L"TovraHavlenShownPictureTest";
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kWidth = 40;
constexpr int kHeight = 20;

// Left half opaque green, then a quarter translucent (premultiplied, alpha 0x20), then see-through.
std::uint32_t Stored(int x) {
    return x < kWidth / 2 ? 0xFF10A020u : (x < kWidth * 3 / 4 ? 0x20040804u : 0u);
}

// Paints red with a key-coloured square at its left top corner.
LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const RECT all{0, 0, kWidth, kHeight}, hole{0, 0, 10, 10};
    HBRUSH fill = CreateSolidBrush(RGB(200, 30, 40));
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    HBRUSH key = CreateSolidBrush(kKey);
    FillRect(dc, &hole, key);
    DeleteObject(key);
    EndPaint(hwnd, &ps);
    return 0;
}

struct WindowFree {
    void operator()(HWND w) const { DestroyWindow(w); }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowFree>;

enum class Kind { Opaque, ColourKey, PerPixelAlpha, ConstantAlpha };

Window MakeWindow(Kind kind) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClass, &wc)) {
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassExW(&wc);
    }
    Window w(CreateWindowExW(kind == Kind::Opaque ? 0 : WS_EX_LAYERED, kClass, L"picture", WS_POPUP,
                             10, 10, kWidth, kHeight, nullptr, nullptr, GetModuleHandleW(nullptr),
                             nullptr));
    if (kind == Kind::ColourKey) SetLayeredWindowAttributes(w.get(), kKey, 0, LWA_COLORKEY);
    if (kind == Kind::ConstantAlpha) SetLayeredWindowAttributes(w.get(), 0, 128, LWA_ALPHA);
    if (kind == Kind::PerPixelAlpha) {
        TestDib picture(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) picture.At(x, y) = Stored(x);
        POINT origin{0, 0};
        SIZE size{kWidth, kHeight};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(w.get(), nullptr, nullptr, &size, picture.Dc(), &origin, 0, &blend,
                            ULW_ALPHA);
    }
    ShowWindow(w.get(), SW_SHOWNOACTIVATE);
    UpdateWindow(w.get());
    return w;
}

ShownPicture PictureOf(HWND w, bool composited, int scale = 1) {
    ShownPicture shown;
    EXPECT_TRUE(port::user::UseWindowPicture(w, [&](const port::user::WindowPictureView& view) {
        shown = MakeShownPicture(view, composited, {}, scale);
    }));
    return shown;
}

// What the driver's draw handler puts on the screen, premultiplied ARGB, at a
// desktop scale of `scale` (the screen's pixels are that many times the window's).
CairoSurface Painted(HWND w, const ShownPicture& shown, int scale = 1) {
    CairoSurface screen(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth * scale, kHeight * scale));
    cairo_surface_set_device_scale(screen.get(), scale, scale);
    cairo_t* cr = cairo_create(screen.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    PaintShown(cr, w, shown);
    cairo_destroy(cr);
    cairo_surface_flush(screen.get());
    return screen;
}

std::uint32_t At(const CairoSurface& s, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool InShape(const port::driver::CairoRegion& shape, int x, int y) {
    return shape == nullptr || cairo_region_contains_point(shape.get(), x, y);
}

TEST(ShownPicture, PaintsWhatTheScreenShowsWithoutACopyWhereThePixelsAllow) {
    constexpr std::uint32_t kRed = 0xFFC81E28u;
    struct Case {
        const char* name;
        Kind kind;
        bool composited;
        cairo_format_t direct;  // CAIRO_FORMAT_INVALID: a converted picture
        int x;
        std::uint32_t shown;  // what is painted there
        bool cut;             // outside the output shape: not shown at all
        bool clickable;       // inside the input shape
    };
    const Case cases[] = {
        {"opaque", Kind::Opaque, true, CAIRO_FORMAT_RGB24, 5, 0xFFFF00FFu, false, true},
        {"opaque, bare X", Kind::Opaque, false, CAIRO_FORMAT_RGB24, 30, kRed, false, true},
        {"key colour", Kind::ColourKey, true, CAIRO_FORMAT_RGB24, 5, 0xFFFF00FFu, true, false},
        {"beside the key", Kind::ColourKey, true, CAIRO_FORMAT_RGB24, 30, kRed, false, true},
        {"key colour, bare X", Kind::ColourKey, false, CAIRO_FORMAT_RGB24, 5, 0xFFFF00FFu, true,
         false},
        {"opaque alpha", Kind::PerPixelAlpha, true, CAIRO_FORMAT_ARGB32, 5, 0xFF10A020u, false,
         true},
        {"translucent", Kind::PerPixelAlpha, true, CAIRO_FORMAT_ARGB32, 25, 0x20040804u, false,
         true},
        {"see-through", Kind::PerPixelAlpha, true, CAIRO_FORMAT_ARGB32, 35, 0u, false, false},
        {"translucent, bare X", Kind::PerPixelAlpha, false, CAIRO_FORMAT_INVALID, 25, 0u, true,
         false},
        {"opaque alpha, bare X", Kind::PerPixelAlpha, false, CAIRO_FORMAT_INVALID, 5, 0xFF10A020u,
         false, true},
        {"constant alpha", Kind::ConstantAlpha, true, CAIRO_FORMAT_INVALID, 30, 0x80640F14u, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w = MakeWindow(c.kind);
        const ShownPicture shown = PictureOf(w.get(), c.composited);
        EXPECT_EQ(shown.direct, c.direct);
        EXPECT_EQ(shown.pixels == nullptr, c.direct != CAIRO_FORMAT_INVALID)
            << "no picture of the driver's own when painted straight";
        const CairoSurface screen = Painted(w.get(), shown);
        EXPECT_EQ(InShape(shown.outputShape, c.x, 5), !c.cut);
        EXPECT_EQ(InShape(shown.inputShape, c.x, 5), c.clickable);
        if (!c.cut) {
            EXPECT_EQ(At(screen, c.x, 5), c.shown) << std::hex << At(screen, c.x, 5);
        }
    }
}

// At a desktop scale of 2 the picture is enlarged smoothly, and what the shapes
// keep shows nothing of what they cut: no key colour, no black, at any edge.
TEST(ShownPicture, EnlargedEdgesBlendInNothingTheShapesCut) {
    constexpr int kScale = 2;
    constexpr std::uint32_t kRed = 0xFFC81E28u, kGreen = 0xFF10A020u;
    struct Case {
        const char* name;
        Kind kind;
        std::uint32_t kept;  // the colour of every pixel the shape keeps
    };
    const Case cases[] = {
        {"key colour", Kind::ColourKey, kRed},
        {"per-pixel alpha", Kind::PerPixelAlpha, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w = MakeWindow(c.kind);
        const ShownPicture shown = PictureOf(w.get(), false, kScale);
        ASSERT_NE(shown.outputShape, nullptr);
        const CairoSurface screen = Painted(w.get(), shown, kScale);
        int kept = 0;
        for (int y = 0; y < kHeight * kScale; ++y) {
            for (int x = 0; x < kWidth * kScale; ++x) {
                if (!InShape(shown.outputShape, x / kScale, y / kScale)) continue;
                ++kept;
                ASSERT_EQ(At(screen, x, y), c.kept) << std::hex << "at " << std::dec << x << ", "
                                                    << y << ": " << std::hex << At(screen, x, y);
            }
        }
        EXPECT_GT(kept, kWidth * kHeight);
    }
}

// Paints `colour` over `r` of the window's own pixels, with a see-through square
// (the key colour, or alpha 0) at `hole` inside it, as a control repainting
// itself would.
void Repaint(HWND w, Kind kind, const RECT& r, COLORREF colour, const RECT& hole) {
    if (kind == Kind::PerPixelAlpha) {
        // Its look is all in the picture it is given.
        TestDib picture(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                auto inside = [x, y](const RECT& a) {
                    return x >= a.left && x < a.right && y >= a.top && y < a.bottom;
                };
                picture.At(x, y) = inside(hole) ? 0u
                                   : inside(r)  ? 0xFF000000u | GetRValue(colour) << 16 |
                                                     GetGValue(colour) << 8 | GetBValue(colour)
                                               : Stored(x);
            }
        }
        POINT origin{0, 0};
        SIZE size{kWidth, kHeight};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(w, nullptr, nullptr, &size, picture.Dc(), &origin, 0, &blend,
                            ULW_ALPHA);
        return;
    }
    HDC dc = GetDC(w);
    HBRUSH fill = CreateSolidBrush(colour);
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    HBRUSH key = CreateSolidBrush(kKey);
    FillRect(dc, &hole, key);
    DeleteObject(key);
    ReleaseDC(w, dc);
}

bool SameShape(const port::driver::CairoRegion& a, const port::driver::CairoRegion& b) {
    if (a == nullptr || b == nullptr) return a == b;
    return cairo_region_equal(a.get(), b.get()) != 0;
}

bool Update(HWND w, ShownPicture* shown, bool composited, int scale, const RECT& changed,
            bool* shapeChanged) {
    bool updated = false;
    EXPECT_TRUE(port::user::UseWindowPicture(w, [&](const port::user::WindowPictureView& view) {
        updated = UpdateShownPicture(shown, view, composited, {}, scale, changed, shapeChanged);
    }));
    return updated;
}

// A kind of window shown on a desktop with or without a compositor, at a scale.
struct Setting {
    const char* name;
    Kind kind;
    bool composited;
    int scale;
};

// A picture that takes a changed rectangle anew ends as a picture made anew of
// the whole window would: the same pixels on the screen, enlarged edges and
// all, and the same shapes.
TEST(ShownPicture, ARectangleTakenAnewEndsAsAWholeNewPictureWould) {
    const Setting cases[] = {
        {"opaque", Kind::Opaque, true, 1},
        {"key colour", Kind::ColourKey, true, 1},
        {"key colour, bare X", Kind::ColourKey, false, 1},
        {"key colour, bare X, scale 2", Kind::ColourKey, false, 2},
        {"per-pixel alpha", Kind::PerPixelAlpha, true, 1},
        {"per-pixel alpha, bare X", Kind::PerPixelAlpha, false, 1},
        {"per-pixel alpha, bare X, scale 2", Kind::PerPixelAlpha, false, 2},
        {"constant alpha", Kind::ConstantAlpha, true, 1},
    };
    struct Change {
        RECT changed;
        RECT hole;  // see-through, inside it
    };
    const Change changes[] = {
        // Across the edge of the window's hole and of its translucent part.
        {RECT{6, 4, 24, 14}, RECT{14, 7, 18, 10}},
        // Ending a pixel short of the hole's edge: the edge's lent colours stay right.
        {RECT{4, 3, 9, 14}, RECT{5, 11, 7, 13}},
    };
    for (const Setting& c : cases) {
        for (const Change& change : changes) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(change.changed.left);
            Window w = MakeWindow(c.kind);
            ShownPicture shown = PictureOf(w.get(), c.composited, c.scale);
            Repaint(w.get(), c.kind, change.changed, RGB(20, 90, 200), change.hole);
            bool shapeChanged = false;
            ASSERT_TRUE(
                Update(w.get(), &shown, c.composited, c.scale, change.changed, &shapeChanged));
            const ShownPicture fresh = PictureOf(w.get(), c.composited, c.scale);
            EXPECT_EQ(shapeChanged, c.kind != Kind::Opaque && c.kind != Kind::ConstantAlpha);
            EXPECT_TRUE(SameShape(shown.inputShape, fresh.inputShape));
            EXPECT_TRUE(SameShape(shown.outputShape, fresh.outputShape));
            const CairoSurface screen = Painted(w.get(), shown, c.scale);
            const CairoSurface expected = Painted(w.get(), fresh, c.scale);
            for (int y = 0; y < kHeight * c.scale; ++y)
                for (int x = 0; x < kWidth * c.scale; ++x)
                    ASSERT_EQ(At(screen, x, y), At(expected, x, y))
                        << std::hex << "at " << std::dec << x << ", " << y;
        }
    }
}

// Only the rectangle is taken anew: pixels changed outside it show as they
// were until they are told of.
TEST(ShownPicture, ARectangleTakenAnewLeavesTheRestAsItWas) {
    const Setting cases[] = {
        {"constant alpha", Kind::ConstantAlpha, true, 1},
        {"key colour, bare X, scale 2", Kind::ColourKey, false, 2},
    };
    const RECT changed{20, 4, 30, 12}, all{0, 0, kWidth, kHeight};
    for (const Setting& c : cases) {
        SCOPED_TRACE(c.name);
        Window w = MakeWindow(c.kind);
        ShownPicture shown = PictureOf(w.get(), c.composited, c.scale);
        const std::uint32_t before =
            At(Painted(w.get(), shown, c.scale), 35 * c.scale, 16 * c.scale);
        Repaint(w.get(), c.kind, all, RGB(20, 90, 200), RECT{});
        bool shapeChanged = false;
        ASSERT_TRUE(Update(w.get(), &shown, c.composited, c.scale, changed, &shapeChanged));
        const CairoSurface screen = Painted(w.get(), shown, c.scale);
        const CairoSurface whole =
            Painted(w.get(), PictureOf(w.get(), c.composited, c.scale), c.scale);
        EXPECT_EQ(At(screen, 25 * c.scale, 8 * c.scale), At(whole, 25 * c.scale, 8 * c.scale));
        EXPECT_EQ(At(screen, 35 * c.scale, 16 * c.scale), before);
        EXPECT_NE(before, At(whole, 35 * c.scale, 16 * c.scale));
    }
}

// The shapes change only where the pixels taken anew change them.
TEST(ShownPicture, AShapeChangesOnlyWhenTheKeyColouredPixelsDo) {
    Window w = MakeWindow(Kind::ColourKey);
    ShownPicture shown = PictureOf(w.get(), false);
    ASSERT_NE(shown.inputShape, nullptr);
    const RECT control{20, 5, 30, 15};
    struct Step {
        const char* name;
        RECT hole;  // key-coloured, inside the control
        bool shapeChanged;
        bool cut;  // at 25, 10
    };
    const Step steps[] = {
        {"same colours again", RECT{}, false, false},
        {"a hole", RECT{22, 8, 28, 12}, true, true},
        {"the same hole again", RECT{22, 8, 28, 12}, false, true},
        {"the hole painted over", RECT{}, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Repaint(w.get(), Kind::ColourKey, control, RGB(200, 30, 40), s.hole);
        bool shapeChanged = !s.shapeChanged;
        ASSERT_TRUE(Update(w.get(), &shown, false, 1, control, &shapeChanged));
        EXPECT_EQ(shapeChanged, s.shapeChanged);
        EXPECT_EQ(InShape(shown.inputShape, 25, 10), !s.cut);
        EXPECT_EQ(InShape(shown.outputShape, 25, 10), !s.cut);
        EXPECT_FALSE(InShape(shown.inputShape, 5, 5)) << "the first hole, outside the control";
    }
}

// A picture made for another size, scale, layering or set of embedded widgets
// cannot be patched: it is made anew.
TEST(ShownPicture, APictureMadeForOtherwiseIsNotPatched) {
    Window w = MakeWindow(Kind::ColourKey);
    const RECT some{0, 0, 5, 5};
    bool shapeChanged = false;
    ShownPicture none;
    EXPECT_FALSE(Update(w.get(), &none, false, 1, some, &shapeChanged)) << "nothing made yet";

    ShownPicture shown = PictureOf(w.get(), false);
    EXPECT_FALSE(Update(w.get(), &shown, true, 1, some, &shapeChanged)) << "a compositor came";
    EXPECT_FALSE(Update(w.get(), &shown, false, 2, some, &shapeChanged)) << "another scale";
    EXPECT_TRUE(port::user::UseWindowPicture(w.get(), [&](const port::user::WindowPictureView& v) {
        EXPECT_FALSE(
            UpdateShownPicture(&shown, v, false, {RECT{1, 1, 4, 4}}, 1, some, &shapeChanged))
            << "an embedded widget";
    }));
    SetLayeredWindowAttributes(w.get(), RGB(1, 2, 3), 0, LWA_COLORKEY);
    EXPECT_FALSE(Update(w.get(), &shown, false, 1, some, &shapeChanged)) << "another key";
    SetWindowPos(w.get(), nullptr, 0, 0, kWidth + 1, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    shown = PictureOf(w.get(), false);
    EXPECT_TRUE(Update(w.get(), &shown, false, 1, some, &shapeChanged)) << "made for it anew";
    EXPECT_FALSE(shapeChanged);
}

// Painted straight, the screen follows the window's paint without a new picture.
TEST(ShownPicture, PaintingStraightShowsTheWindowsLatestPixels) {
    Window w = MakeWindow(Kind::Opaque);
    const ShownPicture shown = PictureOf(w.get(), true);
    ASSERT_EQ(shown.direct, CAIRO_FORMAT_RGB24);
    HDC dc = GetDC(w.get());
    const RECT all{0, 0, kWidth, kHeight};
    HBRUSH fill = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    ReleaseDC(w.get(), dc);
    EXPECT_EQ(At(Painted(w.get(), shown), 30, 15), 0xFF010203u);

    const HWND gone = w.get();
    w.reset();
    CairoSurface screen(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    cairo_t* cr = cairo_create(screen.get());
    EXPECT_FALSE(PaintWindowPixels(cr, gone, CAIRO_FORMAT_RGB24)) << "the window is gone";
    cairo_destroy(cr);
}

}  // namespace
