// The client's login screen on a real X server: the real application object,
// forms and message loop, the gtk driver and WebKitGTK, against the demo portal.
// What the user sees is read back from the X server and compared with what the
// windows and the page themselves hold.
#include "app/client_entry.h"
#include "app/data_folder.h"
#include "forms/messages.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "closed_port.h"
#include "desktop_wait.h"
#include "page_processes.h"
#include "tests/support/portal_run.h"
#include "port/gdi/surface.h"
#include "tests/support/posted_call.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr RECT kPageRect{516, 272, 516 + 624, 272 + 396};
constexpr RECT kCloseButton{1118, 184, 1161, 226};
constexpr RECT kStatusRect{668, 457, 988, 483};
constexpr wchar_t kNetworkError[] = L"检测到您的网络异常，点击这里重试！";
// Starting WebKit's processes under a sanitizer on a busy machine takes its time.
constexpr int kPageTimeoutMs = 60000;

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Whether the screen shows `part` (client coordinates) of a top-level window as the
// window holds it: every opaque pixel of it, and at least one.
bool ScreenShowsWindowPart(HWND window, const RECT& part) {
    port::Surface own;
    RECT placed{};
    if (!port::test::CaptureShownWindow(window, &own) || !GetWindowRect(window, &placed))
        return false;
    RECT onScreen = part;
    OffsetRect(&onScreen, placed.left, placed.top);
    const Pixbuf screen = ScreenPart(onScreen);
    if (!screen) return false;
    int compared = 0;
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            const std::uint32_t pixel = own.Row(y)[x];
            if ((pixel >> 24) != 0xFF) continue;
            if (PixbufRgb(screen.get(), x - part.left, y - part.top) != (pixel & 0xFFFFFF))
                return false;
            ++compared;
        }
    }
    return compared > 0;
}

// The web view of the client's page: the one GTK shows.
WebKitWebView* ShownWebView(GtkWidget* widget) {
    if (WEBKIT_IS_WEB_VIEW(widget))
        return gtk_widget_get_mapped(widget) ? WEBKIT_WEB_VIEW(widget) : nullptr;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    WebKitWebView* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c != nullptr && found == nullptr; c = c->next)
        found = ShownWebView(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

WebKitWebView* ShownWebView() {
    WebKitWebView* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr && found == nullptr; w = w->next)
        found = ShownWebView(GTK_WIDGET(w->data));
    g_list_free(windows);
    return found;
}

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using PageSnapshot = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The page as the engine itself renders it, at the size of the view.
PageSnapshot TakeSnapshot(WebKitWebView* view) {
    struct Pending {
        PageSnapshot snapshot;
        bool done = false;
    } pending;
    webkit_web_view_get_snapshot(
        view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* p = static_cast<Pending*>(data);
            p->snapshot.reset(
                webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr));
            p->done = true;
        },
        &pending);
    RunUntil([&] { return pending.done; });
    return std::move(pending.snapshot);
}

// The same colour but for rounding: the engine blends its snapshot on its own.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 3)
            return false;
    }
    return true;
}

// Whether the login page, as the engine renders it, is what the screen shows in the
// page's rectangle of the login window: a grid of points over the whole rectangle.
bool ScreenShowsThePage(HWND login) {
    WebKitWebView* view = ShownWebView();
    if (view == nullptr || webkit_web_view_is_loading(view)) return false;
    const PageSnapshot page = TakeSnapshot(view);
    const int width = kPageRect.right - kPageRect.left;
    const int height = kPageRect.bottom - kPageRect.top;
    if (!page || cairo_image_surface_get_width(page.get()) != width ||
        cairo_image_surface_get_height(page.get()) != height)
        return false;
    RECT placed{};
    GetWindowRect(login, &placed);
    RECT onScreen = kPageRect;
    OffsetRect(&onScreen, placed.left, placed.top);
    const Pixbuf screen = ScreenPart(onScreen);
    if (!screen) return false;
    cairo_surface_flush(page.get());
    const unsigned char* data = cairo_image_surface_get_data(page.get());
    const int stride = cairo_image_surface_get_stride(page.get());
    for (int y = 2; y < height; y += height / 8) {
        for (int x = 2; x < width; x += width / 12) {
            const std::uint32_t rendered =
                reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
            if (!Near(PixbufRgb(screen.get(), x, y), rendered)) return false;
        }
    }
    return true;
}

// Whether every pixel the status text shows, in the window's own picture, is
// the skin's page panel, the text's colour or a blend of the two: none blends
// in the key colour (whose pixels are see-through).
bool StatusTextBlendsWithThePanel(HWND login) {
    constexpr std::uint32_t kPanel = 0x07070F, kText = 0xFFFF00;
    port::Surface own;
    if (!port::test::CaptureShownWindow(login, &own)) return false;
    int text = 0;
    for (int y = kStatusRect.top; y < kStatusRect.bottom; ++y) {
        for (int x = kStatusRect.left; x < kStatusRect.right; ++x) {
            const std::uint32_t pixel = own.Row(y)[x];
            if ((pixel >> 24) != 0xFF) continue;
            text += (pixel & 0xFFFFFF) == kText;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t c = (pixel >> shift) & 0xFF, a = (kPanel >> shift) & 0xFF,
                                    b = (kText >> shift) & 0xFF;
                if (c < std::min(a, b) || c > std::max(a, b)) return false;
            }
        }
    }
    return text > 0;
}

// The opaque point of the status text nearest its middle, on the screen: where a
// user clicks it (the key colour between its letters lets clicks through).
POINT StatusTextPoint(HWND login) {
    port::Surface own;
    port::test::CaptureShownWindow(login, &own);
    RECT placed{};
    GetWindowRect(login, &placed);
    const int midY = (kStatusRect.top + kStatusRect.bottom) / 2;
    for (int dy = 0; dy < 13; ++dy) {
        for (int y : {midY + dy, midY - dy}) {
            for (int x = (kStatusRect.left + kStatusRect.right) / 2; x < kStatusRect.right; ++x)
                if ((own.Row(y)[x] >> 24) == 0xFF) return POINT{placed.left + x, placed.top + y};
        }
    }
    return POINT{-1, -1};
}

std::wstring StatusText(CGlobalModule& module) {
    std::wstring text;
    module.LoginForm().m_lblStatus.GetText(&text);
    return text;
}

RECT ViewRect(CGlobalModule& module) {
    RECT r{}, login{};
    GetWindowRect(module.LoginForm().m_view.m_hWnd, &r);
    GetWindowRect(module.LoginForm().GetHwnd(), &login);
    OffsetRect(&r, -login.left, -login.top);
    return r;
}

bool Centred(HWND window) {
    RECT work{}, placed{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window, &placed);
    return IsWindowVisible(window) && placed.left == (work.right - 1200) / 2 &&
           placed.top == (work.bottom - 800) / 2;
}

class LoginScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(portal_run::Port(), 0);
        DeleteFileW(GetSettingsPath().c_str());
        // "localhost", as a deployment on this machine would name it.
        UseHosts("localhost:" + std::to_string(portal_run::Port()));
        // A version file that offers nothing: no update interrupts the screen.
        IniWriteString(SECTION_COMMON, KEY_VERSIONCHECK, portal_run::WideUrl("/any/app.ini"));
    }
    void TearDown() override { DeleteFileW(GetSettingsPath().c_str()); }

    static void UseHosts(const std::string& site) {
        for (const wchar_t* key :
             {L"Portal", L"Login", L"GameServer", L"WeChat", L"Download", L"Stat", L"UnionStat"})
            IniWriteString(SECTION_HOSTS, key, Wide(site));
    }

    // Runs the client until `steps`, run from inside its message loop, have ended;
    // then closes it as the login window's owner would, and takes the skin away too.
    static void RunClientWith(const std::function<void(CGlobalModule&)>& steps) {
        CGlobalModule module(
            LaunchEnvironment{L"TovraHavlen.exe", [] { return UnixSeconds{1765500000}; }});
        PostedCall call([&] {
            steps(module);
            PostMessageW(module.LoginForm().GetHwnd(), UM_CLOSELOGIN, 0, 0);
        });
        call.Post();
        RunClient(module, GetModuleHandleW(nullptr));
        if (IsWindow(module.LoginSkin().GetHwnd())) DestroyWindow(module.LoginSkin().GetHwnd());
    }
};

TEST_F(LoginScreen, ThePageShowsInsideTheSkinUnderTheButtons) {
    RunClientWith([](CGlobalModule& module) {
        const HWND login = module.LoginForm().GetHwnd();
        const HWND back = module.LoginSkin().GetHwnd();
        ASSERT_TRUE(RunUntil([&] { return Centred(login) && Centred(back); }, kPageTimeoutMs));
        EXPECT_TRUE(RunUntil([&] { return ScreenShowsThePage(login); }, kPageTimeoutMs));
        EXPECT_TRUE(ScreenShowsWindowPart(login, kCloseButton));
        EXPECT_TRUE(StatusText(module).empty());
    });
}

TEST_F(LoginScreen, AnUnreachablePortalShowsTheRetryTextOverTheSkin) {
    UseHosts("127.0.0.1:" + std::to_string(ClosedPort()));
    RunClientWith([](CGlobalModule& module) {
        const HWND login = module.LoginForm().GetHwnd();
        ASSERT_TRUE(RunUntil([&] { return StatusText(module) == kNetworkError; }, kPageTimeoutMs));
        EXPECT_TRUE(
            RunUntil([&] { return Centred(login) && Centred(module.LoginSkin().GetHwnd()); }));
        EXPECT_TRUE(RunUntil([&] { return ScreenShowsWindowPart(login, kStatusRect); }));
        EXPECT_TRUE(StatusTextBlendsWithThePanel(login));
        EXPECT_TRUE(ScreenShowsWindowPart(login, kCloseButton));
        EXPECT_LT(ViewRect(module).right, 0) << "the page waits off the window";
        EXPECT_EQ(IniReadString(SECTION_ERROR, KEY_ERRORURL, L""), module.GetLoginUrl());
    });
}

// The page's process dies under a shown page: the retry text takes its place, and
// a click on it brings the page back in a new process.
TEST_F(LoginScreen, APageProcessThatDiesGivesWayToTheRetryTextAndARetryBringsThePageBack) {
    RunClientWith([](CGlobalModule& module) {
        const HWND login = module.LoginForm().GetHwnd();
        ASSERT_TRUE(RunUntil([&] { return ScreenShowsThePage(login); }, kPageTimeoutMs));
        ASSERT_GT(KillWebProcesses(), 0);
        ASSERT_TRUE(RunUntil([&] { return StatusText(module) == kNetworkError; }));
        EXPECT_TRUE(RunUntil([&] { return ScreenShowsWindowPart(login, kStatusRect); }));
        EXPECT_LT(ViewRect(module).right, 0);

        const POINT text = StatusTextPoint(login);
        ASSERT_GE(text.x, 0);
        ASSERT_EQ(RunTool("xdotool mousemove " + std::to_string(text.x) + " " +
                          std::to_string(text.y) + " click 1"),
                  0);
        EXPECT_TRUE(RunUntil([&] { return ScreenShowsThePage(login); }, kPageTimeoutMs));
        EXPECT_TRUE(StatusText(module).empty());
        EXPECT_TRUE(module.LoginForm().m_bRetried);
    });
}

}  // namespace
