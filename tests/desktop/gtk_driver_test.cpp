// The gtk display driver on a real X server: windows where the window manager
// puts them, colour keys and alpha cut out of them, input from the X server,
// message boxes as dialogs.
#include "desktop_wait.h"
#include "gtk_widgets.h"

#include <port/gtk_embed.h>

#include "driver/gtk/gtk_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr wchar_t kClass[] = L"TovraHavlenDesktopTest";
constexpr COLORREF kKey = RGB(255, 0, 255);

// A window painted in one colour (with an optional key-coloured square), that
// records the mouse and keys it gets.
struct TestWindow {
    COLORREF colour = RGB(200, 30, 40);
    RECT hole{};  // painted in the key colour
    std::vector<UINT> messages;
    POINT lastClick{};
    HWND hwnd = nullptr;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self != nullptr) {
            switch (message) {
                case WM_PAINT: {
                    PAINTSTRUCT ps;
                    HDC dc = BeginPaint(hwnd, &ps);
                    RECT all;
                    GetClientRect(hwnd, &all);
                    HBRUSH fill = CreateSolidBrush(self->colour);
                    FillRect(dc, &all, fill);
                    DeleteObject(fill);
                    HBRUSH key = CreateSolidBrush(kKey);
                    FillRect(dc, &self->hole, key);
                    DeleteObject(key);
                    EndPaint(hwnd, &ps);
                    return 0;
                }
                case WM_LBUTTONDOWN:
                    self->lastClick = {static_cast<SHORT>(LOWORD(lParam)),
                                       static_cast<SHORT>(HIWORD(lParam))};
                    [[fallthrough]];
                case WM_LBUTTONUP:
                case WM_LBUTTONDBLCLK:
                case WM_KEYDOWN:
                    self->messages.push_back(message == WM_KEYDOWN ? 0x10000 + wParam : message);
                    break;
                default:
                    break;
            }
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    void Create(const RECT& at, DWORD exStyle = 0) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClass, &wc)) {
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = &TestWindow::Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.lpszClassName = kClass;
            RegisterClassExW(&wc);
        }
        hwnd = CreateWindowExW(exStyle, kClass, L"desktop test", WS_POPUP, at.left, at.top,
                               at.right - at.left, at.bottom - at.top, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TestWindow() {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
};

std::uint32_t Rgb(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

constexpr std::uint32_t kDesktop = 0x000000;  // Xvfb's bare root window

bool Shows(int x, int y, std::uint32_t colour) {
    return RunUntil([&] { return ScreenColour(x, y) == colour; }, 10000);
}

void Click(int x, int y) {
    ASSERT_EQ(
        RunTool("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"),
        0);
}

// The owner of the boxes below, shown and painted at `where`.
bool ShowOwner(TestWindow& owner, const RECT& where) {
    owner.Create(where);
    ShowWindow(owner.hwnd, SW_SHOW);
    return Shows(where.left + 10, where.top + 10, Rgb(owner.colour));
}

// An OK/Cancel box asked for by a thread of its own, as the client's workers ask
// for the upgrade prompt; the box is answered on the test's thread.
class BoxOfAWorker {
public:
    BoxOfAWorker(HWND owner, const wchar_t* text, const wchar_t* title)
        : watch_(WatchForTheDialog(&dialog)), worker_([this, owner, text, title] {
              answer_ = MessageBoxW(owner, text, title, MB_OKCANCEL);
              ended_ = true;
          }) {}
    ~BoxOfAWorker() { worker_.join(); }

    bool Ended() const { return ended_; }
    bool WaitForTheEnd() {
        return RunUntil([this] { return ended_.load(); });
    }
    int Answer() const { return answer_; }

    // Set on the test's thread once the box is on the screen.
    GtkWidget* dialog = nullptr;

private:
    static bool WatchForTheDialog(GtkWidget** dialog) {
        WhenShown(GTK_TYPE_MESSAGE_DIALOG, [dialog](GtkWidget* shown) { *dialog = shown; });
        return true;
    }

    bool watch_;
    std::atomic<int> answer_{0};
    std::atomic<bool> ended_{false};
    std::thread worker_;
};

// Presses keys in the next message box once it is on the screen, as the user
// would, and tells its title.
void AnswerBox(const std::string& keys, std::string* title) {
    WhenShown(GTK_TYPE_MESSAGE_DIALOG, [keys, title](GtkWidget* dialog) {
        *title = gtk_window_get_title(GTK_WINDOW(dialog));
        RunTool("xdotool windowfocus --sync " + std::to_string(XWindowOf(dialog)) +
                " key --delay 30 " + keys);
    });
}

TEST(GtkDriver, AWindowShowsItsPaintWhereItIsAndGoesWhenHidden) {
    TestWindow w;
    w.Create(RECT{100, 120, 300, 270});
    ShowWindow(w.hwnd, SW_SHOW);
    EXPECT_TRUE(Shows(150, 170, Rgb(w.colour)));
    EXPECT_EQ(ScreenColour(99, 170), kDesktop);
    EXPECT_EQ(ScreenColour(300, 170), kDesktop);

    MoveWindow(w.hwnd, 500, 300, 100, 80, TRUE);
    EXPECT_TRUE(Shows(550, 340, Rgb(w.colour)));
    EXPECT_TRUE(Shows(150, 170, kDesktop));
    EXPECT_TRUE(Shows(600, 340, kDesktop)) << "the window takes its new size after it moved";

    ShowWindow(w.hwnd, SW_HIDE);
    EXPECT_TRUE(Shows(550, 340, kDesktop));
}

// A window parked out of view, as the client parks its windows while their
// pages load, costs no conversion and no drawing; it shows its latest paint as
// soon as it comes into view.
TEST(GtkDriver, AWindowOutOfViewIsDrawnWhenItComesIntoView) {
    TestWindow w;
    w.Create(RECT{-2000, -2000, -1800, -1850});
    ShowWindow(w.hwnd, SW_SHOW);
    UpdateWindow(w.hwnd);
    port::driver::TopWindow* top = port::driver::GtkHere()->Find(w.hwnd);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(RunUntil([&] { return top->HeldBack(); }));
    w.colour = RGB(20, 160, 220);
    InvalidateRect(w.hwnd, nullptr, FALSE);
    UpdateWindow(w.hwnd);
    ASSERT_TRUE(RunUntil([&] { return !top->RefreshDue(); }));
    const RECT drawn = top->LastRedrawn();
    EXPECT_TRUE(IsRectEmpty(&drawn)) << "nothing drawn out of view";
    EXPECT_TRUE(top->HeldBack());

    MoveWindow(w.hwnd, 100, 120, 200, 150, TRUE);
    EXPECT_FALSE(top->HeldBack());
    EXPECT_TRUE(Shows(150, 170, Rgb(w.colour)));
    EXPECT_TRUE(Shows(299, 269, Rgb(w.colour)));
}

// The desktop groups a program's windows under its desktop entry by WM_CLASS,
// and shows their icon from _NET_WM_ICON: the window class's name and icon.
TEST(GtkDriver, AWindowCarriesItsClassNameAndEverySizeOfItsClassIcon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(151));
    wc.lpszClassName = L"IdentityTestClass";
    ASSERT_NE(wc.hIcon, nullptr);
    ASSERT_NE(RegisterClassExW(&wc), 0);
    const HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"identity", WS_POPUP, 40, 40, 120, 90,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(hwnd, SW_SHOW);
    port::driver::TopWindow* top = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        top = port::driver::GtkHere()->Find(hwnd);
        return top != nullptr && gtk_widget_get_mapped(GTK_WIDGET(top->Window()));
    }));
    GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(top->Window()));

    // WM_CLASS: the instance name, then the class, each ended by a NUL.
    GdkAtom type = GDK_NONE;
    gint format = 0, length = 0;
    guchar* data = nullptr;
    ASSERT_TRUE(gdk_property_get(shown, gdk_atom_intern_static_string("WM_CLASS"),
                                 gdk_atom_intern_static_string("STRING"), 0, 1024, FALSE, &type,
                                 &format, &length, &data));
    const std::string names(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    g_free(data);
    EXPECT_EQ(names, std::string(g_get_prgname()) + '\0' + "IdentityTestClass" + '\0');

    // _NET_WM_ICON: width, height, then width x height ARGB pixels, per size
    // (32-bit values come as longs, sign-extended).
    ASSERT_TRUE(gdk_property_get(shown, gdk_atom_intern_static_string("_NET_WM_ICON"),
                                 gdk_atom_intern_static_string("CARDINAL"), 0, 1 << 20, FALSE,
                                 &type, &format, &length, &data));
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    const size_t count = static_cast<size_t>(length) / sizeof(unsigned long);
    std::vector<unsigned long> widths;
    for (size_t i = 0; i + 2 <= count;) {
        const unsigned long width = values[i], height = values[i + 1];
        EXPECT_EQ(width, height);
        widths.push_back(width);
        if (width == 32) {
            EXPECT_EQ((values[i + 2] & 0xFFFFFFFFu) >> 24, 0u) << "a transparent corner";
            EXPECT_EQ((values[i + 2 + 16 * 32 + 16] & 0xFFFFFFFFu) >> 24, 255u)
                << "an opaque middle";
        }
        i += 2 + width * height;
    }
    g_free(data);
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<unsigned long>{16, 32, 48}));
    DestroyWindow(hwnd);
}

// A blue window at `at`, and over it, at the same place, a window `size` large
// with a key-coloured hole at 50, 50 - 150, 150.
void ShowKeyedOverBlue(TestWindow& below, TestWindow& above, POINT at, SIZE size) {
    below.colour = RGB(20, 40, 220);
    below.Create(RECT{at.x, at.y, at.x + 400, at.y + 300});
    above.hole = RECT{50, 50, 150, 150};
    above.Create(RECT{at.x, at.y, at.x + size.cx, at.y + size.cy}, WS_EX_LAYERED);
    SetLayeredWindowAttributes(above.hwnd, kKey, 0, LWA_COLORKEY);
    ShowWindow(below.hwnd, SW_SHOWNOACTIVATE);
    ShowWindow(above.hwnd, SW_SHOW);
}

TEST(GtkDriver, TheKeyColourIsSeeThroughAndClicksThere) {
    TestWindow below, above;
    ShowKeyedOverBlue(below, above, POINT{200, 200}, SIZE{300, 250});
    ASSERT_TRUE(Shows(210, 210, Rgb(above.colour)));
    EXPECT_TRUE(Shows(300, 300, Rgb(below.colour)));  // through the hole
    EXPECT_EQ(ScreenColour(550, 300), Rgb(below.colour));

    Click(300, 300);
    EXPECT_TRUE(RunUntil([&] { return below.messages.size() >= 2; }));
    EXPECT_TRUE(above.messages.empty());
    EXPECT_EQ(below.lastClick.x, 100);
    EXPECT_EQ(below.lastClick.y, 100);

    Click(220, 230);
    EXPECT_TRUE(RunUntil([&] { return above.messages.size() >= 2; }));
    EXPECT_EQ(above.messages[0], static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(above.lastClick.x, 20);
    EXPECT_EQ(above.lastClick.y, 30);
}

// A control that repaints itself costs a redraw of its own rectangle (and the
// screen pixels its enlarged edges blend into), and a shape pass only when its
// key-coloured pixels changed; what changed shows, at the desktop's `scale`.
void RepaintAControl(int scale) {
    TestWindow below, above;
    ShowKeyedOverBlue(below, above, POINT{100, 100}, SIZE{300, 250});
    auto shows = [](int x, int y, std::uint32_t colour) { return Shows(100 + x, 100 + y, colour); };
    ASSERT_TRUE(shows(100, 100, Rgb(below.colour)));  // through the hole
    port::driver::TopWindow* top = port::driver::GtkHere()->Find(above.hwnd);
    ASSERT_NE(top, nullptr);
    const RECT control{180, 60, 260, 120};
    const int edge = scale > 1 ? 2 : 0;
    const RECT redrawn{control.left - edge, control.top - edge, control.right + edge,
                       control.bottom + edge};
    auto repaint = [&] {
        InvalidateRect(above.hwnd, &control, FALSE);
        UpdateWindow(above.hwnd);
        return RunUntil([&] {
            const RECT last = top->LastRedrawn();
            return EqualRect(&last, &redrawn) != FALSE;
        });
    };
    // Settled: the last refresh drew only what the last paint covered.
    ASSERT_TRUE(repaint()) << "a paint of a part redraws that part";
    const int passes = top->ShapePasses();

    const COLORREF before = above.colour;
    above.colour = RGB(240, 200, 10);
    ASSERT_TRUE(repaint());
    EXPECT_TRUE(shows(250, 110, Rgb(above.colour)));
    EXPECT_TRUE(shows(10, 10, Rgb(before))) << "outside the paint, as it was";
    EXPECT_EQ(top->ShapePasses(), passes) << "the key-coloured pixels stayed where they were";

    above.hole = RECT{200, 80, 240, 100};
    ASSERT_TRUE(repaint());
    EXPECT_EQ(top->ShapePasses(), passes + 1);
    EXPECT_TRUE(shows(220, 90, Rgb(below.colour))) << "a new hole shows what is below";
    EXPECT_TRUE(shows(100, 100, Rgb(below.colour))) << "the old one, outside the paint, stays";
    EXPECT_TRUE(shows(190, 70, Rgb(above.colour)));
}

TEST(GtkDriver, APaintRedrawsItsRectangleAndReshapesOnlyWhereTheKeyChanged) {
    RepaintAControl(1);
}

// Bare Xvfb has no compositing manager: what is at least half covered shows,
// the rest is cut away instead of showing black.
TEST(GtkDriver, PerPixelAlphaWithoutACompositorShowsTheOpaquePart) {
    TestWindow below;
    below.colour = RGB(20, 40, 220);
    below.Create(RECT{600, 100, 900, 300});
    ShowWindow(below.hwnd, SW_SHOWNOACTIVATE);

    TestWindow layered;
    layered.Create(RECT{600, 100, 800, 200}, WS_EX_LAYERED);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 200;
    info.bmiHeader.biHeight = -100;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            pixels[y * 200 + x] = x < 100 ? 0xFF10A020u : (x < 150 ? 0x20040804u : 0u);
    HGDIOBJ old = SelectObject(memory, bitmap);
    POINT origin{0, 0}, at{600, 100};
    SIZE size{200, 100};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(layered.hwnd, screen, &at, &size, memory, &origin, 0, &blend,
                                    ULW_ALPHA));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    ShowWindow(layered.hwnd, SW_SHOW);

    EXPECT_TRUE(Shows(620, 150, 0x10A020));
    EXPECT_TRUE(Shows(720, 150, Rgb(below.colour)));  // alpha 0x20: cut
    EXPECT_EQ(ScreenColour(780, 150), Rgb(below.colour));
}

TEST(GtkDriver, DoubleClicksAndKeysComeFromTheXServer) {
    TestWindow w;
    w.Create(RECT{300, 500, 500, 600});
    ShowWindow(w.hwnd, SW_SHOW);
    ASSERT_TRUE(Shows(350, 550, Rgb(w.colour)));
    ASSERT_EQ(RunTool("xdotool mousemove 350 550 click --repeat 2 --delay 50 1"), 0);
    ASSERT_TRUE(RunUntil([&] { return w.messages.size() >= 4; }));
    EXPECT_EQ(w.messages,
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    w.messages.clear();
    ASSERT_EQ(RunTool("xdotool key a Return"), 0);
    ASSERT_TRUE(RunUntil([&] { return w.messages.size() >= 2; }));
    EXPECT_EQ(w.messages, (std::vector<UINT>{0x10000 + 'A', 0x10000 + VK_RETURN}));
}

// What the X server shows of a rectangle of the screen (desktop coordinates), at
// the screen's own pixels: `scale` of them per desktop pixel, each way.
struct ScreenRows {
    GdkPixbuf* pixbuf;
    explicit ScreenRows(const RECT& r)
        : pixbuf(gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.left, r.top,
                                            r.right - r.left, r.bottom - r.top)) {}
    ~ScreenRows() { g_object_unref(pixbuf); }
    int Width() const { return gdk_pixbuf_get_width(pixbuf); }
    std::uint32_t At(int x, int y) const {
        const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                          x * gdk_pixbuf_get_n_channels(pixbuf);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

// At a desktop scale of 2 (GDK_SCALE=2; its own test run, desktop_tests_scale2):
// a window is twice its size on the screen, its colour-keyed edges show nothing
// of the key colour nor a dark seam, and a click at a point of the screen
// reaches the window at the point of the window it covers.
TEST(GtkDriverAtScale2, AWindowIsTwiceAsLargeWithCleanEdgesAndTakesClicksWhereItIs) {
    constexpr int kScale = 2;
    TestWindow below, above;
    ShowKeyedOverBlue(below, above, POINT{100, 100}, SIZE{200, 150});
    ASSERT_TRUE(Shows(110, 110, Rgb(above.colour)));
    ASSERT_TRUE(Shows(200, 200, Rgb(below.colour)));  // through the hole
    ASSERT_EQ(gdk_window_get_scale_factor(gdk_get_default_root_window()), kScale);

    const std::string x =
        std::to_string(XWindowOf(GTK_WIDGET(port::driver::GtkHere()->Find(above.hwnd)->Window())));
    EXPECT_EQ(RunTool("xwininfo -id " + x + " | grep -q 'Width: 400$'"), 0);
    EXPECT_EQ(RunTool("xwininfo -id " + x + " | grep -q 'Height: 300$'"), 0);

    // The window and one screen pixel around it: only its colour, what shows
    // through its hole, and the bare desktop.
    const ScreenRows screen(RECT{99, 99, 301, 251});
    ASSERT_EQ(screen.Width(), 202 * kScale);
    int ownPixels = 0;
    for (int y = 0; y < 152 * kScale; ++y) {
        for (int x = 0; x < 202 * kScale; ++x) {
            const std::uint32_t c = screen.At(x, y);
            ASSERT_TRUE(c == Rgb(above.colour) || c == Rgb(below.colour) || c == kDesktop)
                << std::hex << c << std::dec << " at " << x << ", " << y;
            ownPixels += c == Rgb(above.colour);
        }
    }
    EXPECT_EQ(ownPixels, (200 * 150 - 100 * 100) * kScale * kScale);

    // Clicks at screen pixels, into the window and through its hole.
    ASSERT_EQ(RunTool("xdotool mousemove 241 261 click 1"), 0);
    EXPECT_TRUE(RunUntil([&] { return above.messages.size() >= 2; }));
    EXPECT_EQ(above.lastClick.x, 20);
    EXPECT_EQ(above.lastClick.y, 30);
    ASSERT_EQ(RunTool("xdotool mousemove 401 403 click 1"), 0);
    EXPECT_TRUE(RunUntil([&] { return below.messages.size() >= 2; }));
    EXPECT_EQ(below.lastClick.x, 100);
    EXPECT_EQ(below.lastClick.y, 101);
}

TEST(GtkDriverAtScale2, APaintRedrawsItsRectangleAndReshapesOnlyWhereTheKeyChanged) {
    RepaintAControl(2);
}

// The size the X server gives the GTK window that shows `widget`.
bool XWindowSizeIs(GtkWidget* widget, int width, int height) {
    GdkWindow* shown = gtk_widget_get_window(gtk_widget_get_toplevel(widget));
    return shown != nullptr && gdk_window_get_width(shown) == width &&
           gdk_window_get_height(shown) == height;
}

// Windows clips a child to its window; GTK grows the window around it instead,
// which must not outlast the child's move back inside.
TEST(GtkDriver, AWidgetMovedBackInsideLeavesTheWindowItsOwnSize) {
    TestWindow w;
    w.Create(RECT{100, 100, 400, 300});
    ShowWindow(w.hwnd, SW_SHOW);
    ASSERT_TRUE(Shows(150, 150, Rgb(w.colour)));
    GtkWidget* widget = gtk_entry_new();
    ASSERT_TRUE(port::gtk::EmbedWidget(w.hwnd, widget, RECT{250, 150, 450, 350}));
    ASSERT_TRUE(RunUntil([&] { return XWindowSizeIs(widget, 450, 350); }))
        << "GTK grows the window around the widget";
    port::gtk::MoveEmbedded(w.hwnd, widget, RECT{10, 10, 110, 40});
    EXPECT_TRUE(RunUntil([&] { return XWindowSizeIs(widget, 300, 200); }));
    port::gtk::RemoveEmbedded(widget);
}

// A press on an embedded widget activates its window, as a click on a child does
// on Windows, and the display gives that window the keyboard.
TEST(GtkDriver, APressOnAnEmbeddedWidgetActivatesItsWindow) {
    TestWindow first, second;
    first.Create(RECT{100, 400, 300, 500});
    second.Create(RECT{400, 400, 600, 500});
    ShowWindow(second.hwnd, SW_SHOW);
    ShowWindow(first.hwnd, SW_SHOW);
    ASSERT_TRUE(Shows(150, 450, Rgb(first.colour)));
    ASSERT_TRUE(Shows(450, 450, Rgb(second.colour)));
    GtkWidget* entry = gtk_entry_new();
    ASSERT_TRUE(port::gtk::EmbedWidget(second.hwnd, entry, RECT{20, 20, 180, 60}));
    SetForegroundWindow(first.hwnd);
    ASSERT_TRUE(RunUntil([&] { return GetForegroundWindow() == first.hwnd; }));

    Click(500, 440);
    EXPECT_TRUE(RunUntil([&] { return GetForegroundWindow() == second.hwnd; }));
    const std::string secondX = std::to_string(XWindowOf(gtk_widget_get_toplevel(entry)));
    EXPECT_TRUE(
        RunUntil([&] { return RunTool("xdotool getwindowfocus | grep -qx " + secondX) == 0; }));
    port::gtk::RemoveEmbedded(entry);
}

// The box answers what the user pressed, through a real dialog on the X server.
TEST(GtkDriver, MessageBoxesAreDialogsThatAnswerTheButtonPressed) {
    struct Case {
        UINT type;
        const char* keys;
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION, "Return", IDOK},
        {MB_OKCANCEL, "Escape", IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, "Return", IDNO},
        {MB_YESNO, "Return", IDYES},
        {MB_RETRYCANCEL, "Tab Return", IDCANCEL},
    };
    TestWindow owner;
    owner.Create(RECT{0, 0, 100, 100});
    ShowWindow(owner.hwnd, SW_SHOW);
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        std::string title;
        AnswerBox(c.keys, &title);
        EXPECT_EQ(MessageBoxW(owner.hwnd, L"确定要退出游戏吗？", L"提示", c.type), c.answer)
            << "case " << n;
        EXPECT_EQ(title, "提示") << "case " << n;
    }
}

// A box asked for by a worker thread (the upgrade prompt) shows on the GTK
// thread and answers the worker, while the owner's thread keeps painting.
TEST(GtkDriver, MessageBoxesOfOtherThreadsShowOnTheDesktop) {
    TestWindow owner;
    ASSERT_TRUE(ShowOwner(owner, RECT{400, 100, 900, 500}));

    BoxOfAWorker box(owner.hwnd, L"发现新版本，是否升级？", L"升级提醒");
    const bool shown = RunUntil([&] { return box.dialog != nullptr; });
    EXPECT_TRUE(shown);
    if (shown) {
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(box.dialog)), "升级提醒");
        owner.colour = RGB(30, 160, 60);
        InvalidateRect(owner.hwnd, nullptr, TRUE);
        EXPECT_TRUE(Shows(410, 110, Rgb(owner.colour))) << "the owner paints behind the box";
        EXPECT_FALSE(box.Ended());
        GtkWidget* cancel = Labelled(box.dialog, "取消");
        EXPECT_NE(cancel, nullptr);
        if (cancel != nullptr) gtk_button_clicked(GTK_BUTTON(cancel));
    }
    EXPECT_TRUE(box.WaitForTheEnd());
    EXPECT_EQ(box.Answer(), IDCANCEL);
}

// A box stands centred over the window that owns it, wherever that window is.
TEST(GtkDriver, MessageBoxesAreCentredOverTheirOwner) {
    TestWindow owner;
    ASSERT_TRUE(ShowOwner(owner, RECT{520, 180, 1120, 620}));
    BoxOfAWorker box(owner.hwnd, L"确定要退出游戏吗？", L"提示");
    int x = 0, y = 0, width = 0, height = 0;
    const auto centred = [&] {
        GdkWindow* shown = box.dialog != nullptr ? gtk_widget_get_window(box.dialog) : nullptr;
        if (shown == nullptr || !gdk_window_is_viewable(shown)) return false;
        gdk_window_get_origin(shown, &x, &y);
        width = gdk_window_get_width(shown);
        height = gdk_window_get_height(shown);
        return std::abs(x + width / 2 - 820) <= 2 && std::abs(y + height / 2 - 400) <= 2;
    };
    EXPECT_TRUE(RunUntil(centred))
        << "box at " << x << "," << y << " size " << width << "x" << height;
    if (box.dialog != nullptr) gtk_dialog_response(GTK_DIALOG(box.dialog), GTK_RESPONSE_CANCEL);
    EXPECT_TRUE(box.WaitForTheEnd());
    EXPECT_EQ(box.Answer(), IDCANCEL);
}

}  // namespace
