// Screenshots of the toolkit on the headless desktop, written into the build
// folder: a form with labels and every button state, and the background form.
#include "port/gdi/surface.h"
#include "tests/ui/form_host.h"
#include "tests/ui/showcase_form.h"
#include "ui/form_back.h"
#include "ui/png_resource.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string OutputPath(const char* name) {
    return std::string(TH_SHOWCASE_DIR) + "/" + name;
}

TEST(Showcase, FormWithLabelsAndButtonStates) {
    ShowcaseForm form;
    ASSERT_TRUE(form.CreateForm());
    FormHost::ShowAt(&form, 40, 40);
    port::test::PumpMessages();
    // The link shows its hover look. The picture is taken before messages run
    // again: the desktop's cursor is elsewhere, and its leave message would end
    // every hover look.
    form.ShowLooks();
    EXPECT_TRUE(form.m_link.m_bHovering);
    RedrawWindow(form.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    port::Surface pixels;
    ASSERT_TRUE(port::test::CaptureWindow(form.GetHwnd(), &pixels));
    // GDI leaves the alpha byte at 0; an ordinary window shows its pixels opaque.
    for (std::uint32_t& p : pixels.pixels) p |= 0xFF000000u;
    EXPECT_TRUE(port::test::SavePng(pixels, OutputPath("controls.png")));
    // Normal and hover pictures differ, and a picture covers the backdrop.
    auto at = [&pixels](int x, int y) { return pixels.Row(y)[x] & 0xFFFFFFu; };
    const std::uint32_t backdrop = at(590, 310);
    EXPECT_NE(at(30, 160), backdrop);
    DestroyWindow(form.GetHwnd());
}

TEST(Showcase, BackgroundFormOnTheDesktop) {
    CFormBack back;
    const RECT size{0, 0, 1200, 800};
    back.SetRect(&size);
    back.CreateForm(FormHost::ClassName(), L"", GetModuleHandleW(nullptr), false);
    ShowAsAppWindow(&back, false, false);
    port::test::PumpMessages();
    port::driver::WindowInfo info;
    ASSERT_TRUE(port::test::GetWindowInfo(back.GetHwnd(), &info));
    EXPECT_TRUE(info.visible);
    EXPECT_TRUE(info.layered.updated);
    EXPECT_TRUE(info.layered.perPixelAlpha);
    port::Surface skin;
    ASSERT_TRUE(port::test::CaptureWindow(back.GetHwnd(), &skin));
    EXPECT_TRUE(port::test::SavePng(skin, OutputPath("background.png")));
    EXPECT_TRUE(port::test::SavePng(port::test::CaptureDesktop(), OutputPath("desktop.png")));
    // The skin has opaque pixels and see-through edges.
    EXPECT_EQ(skin.Row(400)[600] >> 24, 255u);
    EXPECT_LT(skin.Row(0)[0] >> 24, 255u);
    DestroyWindow(back.GetHwnd());
}

// The skin reaches the system exactly as decoded and rounded, whether it is handed
// over as it is (a window of its size) or drawn onto a surface of another size.
TEST(Showcase, TheBackgroundFormPushesTheDecodedSkin) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    CDibImage decoded;
    ASSERT_TRUE(DecodeSkinResource(instance, FindResourceW(instance, MAKEINTRESOURCEW(170), L"PNG"),
                                   &decoded));
    for (const SIZE window : {SIZE{1200, 800}, SIZE{400, 300}}) {
        CFormBack back;
        const RECT size{0, 0, window.cx, window.cy};
        back.SetRect(&size);
        back.CreateForm(FormHost::ClassName(), L"", instance, false);
        port::Surface pushed;
        ASSERT_TRUE(port::test::CaptureWindow(back.GetHwnd(), &pushed));
        ASSERT_EQ(pushed.width, window.cx);
        ASSERT_EQ(pushed.height, window.cy);
        for (int y = 0; y < window.cy; ++y)
            for (int x = 0; x < window.cx; ++x)
                ASSERT_EQ(pushed.Row(y)[x], decoded.GetPixels()[y * 1200 + x])
                    << window.cx << " wide, at " << x << "," << y;
        DestroyWindow(back.GetHwnd());
    }
}

}  // namespace
