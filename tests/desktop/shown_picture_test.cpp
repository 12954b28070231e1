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
