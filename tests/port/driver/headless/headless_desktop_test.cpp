// The headless desktop as tests see it: its windows, their pixels, PNG files,
// message boxes and the count of live GDI objects.
#include <port/test/headless.h>

#include "port/gdi/surface.h"
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

using user_test::Recorder;

namespace {

// Paints the whole client area with one colour on every WM_PAINT.
void PaintWith(Recorder& rec, COLORREF color) {
    // Returning false for any message other than WM_PAINT leaves it to the Recorder's default
    // handling. The brush is deleted before EndPaint, so each paint leaves no GDI object behind,
    // as the test at 728 relies on.
    rec.SetHandler([color](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
}

// Reads the pixel at column x of row y, with no bounds check; pixels are 32 bits, alpha in the top
// byte, then red, green and blue.
std::uint32_t At(const port::Surface& s, int x, int y) {
    return s.Row(y)[x];
}

// A fixed 1920x1080 screen whose work area leaves out the bottom 40 rows.
TEST(HeadlessDesktop, ScreenAndWorkArea) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT expected{0, 0, 1920, 1040};
    EXPECT_TRUE(EqualRect(&work, &expected));
}

// The owner is visible but lies entirely at negative coordinates; the owned window is layered with
// a colour key and is not shown. Making the owner topmost afterwards puts both at the front of the
// list, owned first.
TEST(HeadlessDesktop, ListsWindowsWithWhatTheyAre) {
    Recorder rec;
    HWND owner =
        rec.Create(WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE, RECT{-2000, -2000, -800, -1200});
    HWND owned = rec.Create(WS_EX_LAYERED, WS_POPUP, RECT{5, 6, 25, 36}, owner);
    SetWindowTextW(owned, L"前台");
    SetLayeredWindowAttributes(owned, RGB(255, 128, 255), 0, LWA_COLORKEY);
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const std::vector<port::driver::WindowInfo> list = port::test::ListWindows();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0].hwnd, owned) << "owned windows stand above their owner";
    EXPECT_EQ(list[1].hwnd, owner);
    const port::driver::WindowInfo& o = list[0];
    EXPECT_EQ(o.className, L"RecordingWindow");
    EXPECT_EQ(o.title, L"前台");
    // WS_CLIPSIBLINGS was not asked for, yet the popup is reported with it.
    EXPECT_EQ(o.style, static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS));
    EXPECT_EQ(o.owner, owner);
    EXPECT_FALSE(o.visible);
    EXPECT_TRUE(o.topmost) << "owned by a topmost window";
    EXPECT_EQ(o.rect.left, 5);
    EXPECT_EQ(o.rect.bottom, 36);
    EXPECT_TRUE(o.layered.layered);
    EXPECT_EQ(o.layered.flags, static_cast<DWORD>(LWA_COLORKEY));
    EXPECT_EQ(o.layered.key, RGB(255, 128, 255));
    EXPECT_TRUE(list[1].visible);
    const std::string described = port::test::DescribeWindows();
    // 0x84000000 is WS_POPUP | WS_CLIPSIBLINGS, and 0x00080008 is WS_EX_LAYERED | WS_EX_TOPMOST,
    // the topmost bit taken over from the owner.
    EXPECT_NE(
        described.find("title=\"前台\" style=0x84000000 exstyle=0x00080008 rect=(5,6)-(25,36)"),
        std::string::npos)
        << described;
    EXPECT_NE(described.find("layered=attributes+key:rgb(255,128,255)"), std::string::npos);
}

// Both windows share one Recorder and so one handler. `below` is painted red by UpdateWindow
// before the handler is swapped, and `above` is created and painted only after the swap.
TEST(HeadlessDesktop, PaintingLandsInTheWindowSurfaceAndOnTheDesktop) {
    Recorder rec;
    PaintWith(rec, RGB(200, 30, 40));
    HWND below = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    UpdateWindow(below);
    PaintWith(rec, RGB(10, 20, 30));
    HWND above = rec.Create(0, WS_POPUP, RECT{150, 150, 250, 250});
    // SW_SHOWNA shows `above` without activating it.
    ShowWindow(above, SW_SHOWNA);
    UpdateWindow(above);
    port::Surface own;
    ASSERT_TRUE(port::test::CaptureWindow(below, &own));
    // The window's own surface keeps alpha 0: RGB(200,30,40) reads as 0x00C81E28 (C8=200, 1E=30,
    // 28=40), while the desktop picture at 572 has alpha FF.
    EXPECT_EQ(At(own, 0, 0), 0x00C81E28u);
    const port::Surface desktop = port::test::CaptureDesktop();
    EXPECT_EQ(At(desktop, 120, 120), 0xFFC81E28u) << "the lower window where nothing covers it";
    EXPECT_EQ(At(desktop, 160, 160), 0xFF0A141Eu) << "the upper window over it";
    EXPECT_EQ(At(desktop, 99, 99), 0xFF000000u) << "the empty desktop";
    // Right and bottom edges are exclusive, so (250,250) lies just outside `above`.
    EXPECT_EQ(At(desktop, 250, 250), 0xFF000000u);
}

// Windows hides owned windows while their owner is minimised; Wine without a
// display does not, so the Windows twin cannot check this one.
// The display driver hears which part of a top-level window's surface has new
// pixels, in that surface's pixels, so that it takes anew only that part.
TEST(HeadlessDesktop, TheDriverIsToldWhichPartOfASurfaceChanged) {
    // A layered top-level window 80x60 at (200,100) with a child at (10,20)-(50,50) in its client
    // area.
    Recorder rec;
    PaintWith(rec, RGB(0, 128, 0));
    HWND top = rec.Create(WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, RECT{200, 100, 280, 160});
    HWND child = rec.Create(0, WS_CHILD | WS_VISIBLE, RECT{10, 20, 50, 50}, top);
    // Pumping, then taking both notices, clears the changes left by showing and first painting, so
    // each step below sees only its own change.
    Recorder::Pump();
    port::test::TakeSurfaceChanged(top);
    port::test::TakeSurfaceChanged(child);

    struct Step {
        const char* name;
        std::function<void()> change;
        HWND told;  // the window the notice names
        RECT changed;
    };
    const RECT part{5, 5, 15, 10};
    const Step steps[] = {
        {"a part of a child painted",
         [&] {
             // The part (5,5)-(15,10) in the child's coordinates is told as (15,25)-(25,30): each
             // edge is moved by the child's origin, 10 across and 20 down, into the top window's
             // surface.
             InvalidateRect(child, &part, FALSE);
             UpdateWindow(child);
         },
         child, RECT{15, 25, 25, 30}},
        {"a child's DC released", [&] { ReleaseDC(child, GetDC(child)); }, child,
         RECT{10, 20, 50, 50}},
        {"a posted paint with nothing to paint",
         [&] {
             // With nothing invalid, the posted paint produces an empty rectangle.
             PostMessageW(top, WM_PAINT, 0, 0);
             Recorder::Pump();
         },
         top, RECT{}},
        {"a new region", [&] { SetWindowRgn(top, CreateRectRgn(0, 0, 40, 40), FALSE); }, top,
         RECT{0, 0, 80, 60}},
        {"a layered picture",
         [&] {
             HDC screen = GetDC(nullptr);
             HDC memory = CreateCompatibleDC(screen);
             HBITMAP picture = CreateCompatibleBitmap(screen, 80, 60);
             // The old bitmap is selected back in before the picture is deleted, because a bitmap
             // that is still selected cannot be deleted (see 716).
             HGDIOBJ old = SelectObject(memory, picture);
             POINT origin{0, 0};
             SIZE size{80, 60};
             BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
             UpdateLayeredWindow(top, nullptr, nullptr, &size, memory, &origin, 0, &blend,
                                 ULW_OPAQUE);
             SelectObject(memory, old);
             DeleteObject(picture);
             DeleteDC(memory);
             ReleaseDC(nullptr, screen);
         },
         top, RECT{0, 0, 80, 60}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Returns the rectangle waiting for that window and clears it, so the next step starts
        // with nothing pending.
        const RECT told = port::test::TakeSurfaceChanged(step.told);
        EXPECT_TRUE(EqualRect(&told, &step.changed))
            << told.left << ", " << told.top << ", " << told.right << ", " << told.bottom;
    }
}

// The owned window gets WM_SHOWWINDOW three times: with lParam 0 when it is created visible,
// SW_PARENTCLOSING when the owner is minimised, and SW_PARENTOPENING when the owner is restored.
TEST(HeadlessDesktop, MinimisingTheOwnerHidesOwnedWindowsAndRestoringShowsThem) {
    Recorder rec;
    HWND owner = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10});
    HWND owned = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, owner);
    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(owner));
    EXPECT_FALSE(IsWindowVisible(owned));
    ShowWindow(owner, SW_RESTORE);
    EXPECT_FALSE(IsIconic(owner));
    EXPECT_TRUE(IsWindowVisible(owned));
    std::vector<LPARAM> reasons;
    for (const user_test::Received& r : rec.All())
        if (r.hwnd == owned && r.message == WM_SHOWWINDOW) reasons.push_back(r.lParam);
    EXPECT_EQ(reasons, (std::vector<LPARAM>{0, SW_PARENTCLOSING, SW_PARENTOPENING}));
}

TEST(HeadlessDesktop, SavedPngReadsBackWithTheSamePixels) {
    // A 3x2 surface; pixels not set here are not checked.
    port::Surface s(3, 2);
    s.Row(0)[0] = 0xFFFF0000u;  // opaque red
    s.Row(0)[1] = 0x8000FF00u;  // half-transparent green
    // Row 1, column 2 is the sixth and last pixel, back[5] below.
    s.Row(1)[2] = 0x00000000u;  // nothing
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("th_user_png_" + std::to_string(GetCurrentProcessId()) + ".png"))
                                 .string();
    ASSERT_TRUE(port::test::SavePng(s, path));
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    // BGRA puts blue, green, red, alpha in memory, which on a little-endian machine reads as a
    // 32-bit 0xAARRGGBB, the same layout as the surface.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> back(6);
    // The row stride is 12 bytes: 3 pixels of 4 bytes each.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 12, nullptr));
    EXPECT_EQ(back[0], 0xFFFF0000u);
    EXPECT_EQ(back[1], 0x8000FF00u);
    // Only the alpha of the fully transparent pixel is compared.
    EXPECT_EQ(back[5] >> 24, 0u);
    std::remove(path.c_str());
    // An empty surface is refused and no file is written.
    EXPECT_FALSE(port::test::SavePng(port::Surface(), path)) << "no pixels, no file";
}

// The scripted answer is used by the first box only; every later box returns its default button:
// the second for MB_DEFBUTTON2, the third for MB_DEFBUTTON3, and the first when no default flag is
// given, whatever the icon.
TEST(HeadlessDesktop, MessageBoxesTakeScriptedAnswersThenTheirDefaultButton) {
    port::test::ClearMessageBoxes();
    port::test::ScriptMessageBoxAnswer(IDYES);
    EXPECT_EQ(
        MessageBoxW(nullptr, L"此操作将退出游戏，是否继续？", L"提示", MB_YESNO | MB_DEFBUTTON2),
        IDYES);
    struct Case {
        UINT type;
        int answer;
    };
    const Case defaults[] = {{MB_OK, IDOK},
                             {MB_YESNO | MB_DEFBUTTON2, IDNO},
                             {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                             {MB_OKCANCEL | MB_ICONINFORMATION, IDOK}};
    for (const Case& c : defaults)
        EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", c.type), c.answer) << c.type;
    const auto shown = port::test::MessageBoxesShown();
    // One scripted box plus the four default boxes make five.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, L"此操作将退出游戏，是否继续？");
    EXPECT_EQ(shown[0].caption, L"提示");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
    EXPECT_EQ(shown[0].answer, IDYES);
    // Clears the record so later tests start with no boxes and no scripted answers.
    port::test::ClearMessageBoxes();
}

// The memory DC counts as a GDI object like the bitmap, the brush and the region, which is why
// four are added.
TEST(HeadlessGdi, EveryObjectIsCountedUntilDeleted) {
    const std::size_t before = port::test::LiveGdiObjects();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(port::test::LiveGdiObjects(), before + 4);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // A bitmap that is still selected into a DC cannot be deleted, and the count stays unchanged.
    EXPECT_FALSE(DeleteObject(bitmap)) << "still selected";
    EXPECT_EQ(port::test::LiveGdiObjects(), before + 4);
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(region));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(port::test::LiveGdiObjects(), before);
    EXPECT_FALSE(DeleteObject(brush)) << "a deleted handle names nothing";
    // Selecting a handle that has already been deleted returns null.
    EXPECT_EQ(SelectObject(CreateCompatibleDC(nullptr), brush), nullptr);
}

// The handler is set before the count is taken, and the first paint through UpdateWindow must
// leave the count where it was.
TEST(HeadlessGdi, WindowDcsAndPaintingLeaveNothingBehind) {
    Recorder rec;
    PaintWith(rec, RGB(1, 1, 1));
    const std::size_t before = port::test::LiveGdiObjects();
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10});
    UpdateWindow(w);
    HDC dc = GetDC(w);
    // A window DC counts as one live object until ReleaseDC, which returns 1 and brings the count
    // back down.
    EXPECT_EQ(port::test::LiveGdiObjects(), before + 1);
    EXPECT_FALSE(DeleteDC(dc)) << "window DCs go back through ReleaseDC";
    EXPECT_EQ(ReleaseDC(w, dc), 1);
    EXPECT_EQ(port::test::LiveGdiObjects(), before);
}

// A window DC for the child draws into the parent's surface at the child's place, clipped to the
// child: the fill covers (-100,-100)-(100,100) in child coordinates but lands only in
// (10,20)-(30,40).
TEST(HeadlessGdi, WindowDcDrawsIntoTheClientAreaOfAChild) {
    Recorder rec;
    HWND parent = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    HWND child = rec.Create(0, WS_CHILD | WS_VISIBLE, RECT{10, 20, 30, 40}, parent);
    Recorder::Pump();
    HDC dc = GetDC(child);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    const RECT everything{-100, -100, 100, 100};
    FillRect(dc, &everything, brush);
    DeleteObject(brush);
    ReleaseDC(child, dc);
    port::Surface s;
    ASSERT_TRUE(port::test::CaptureWindow(parent, &s));
    // RGB(0,0,255) is stored as 0x000000FF, blue in the lowest byte, with alpha 0 in the window's
    // own surface.
    EXPECT_EQ(At(s, 10, 20), 0x000000FFu);
    EXPECT_EQ(At(s, 29, 39), 0x000000FFu);
    // Column 30 is the child's exclusive right edge, so it lies outside the fill.
    EXPECT_NE(At(s, 30, 39), 0x000000FFu) << "clipped to the child";
    EXPECT_NE(At(s, 9, 20), 0x000000FFu);
}

}  // namespace
