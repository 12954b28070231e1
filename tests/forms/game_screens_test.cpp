// Screenshots of the game form on the headless desktop, into the build folder:
// filling the work area, and restored to its own size with a long page title.
#include "tests/support/scripted_web.h"
#include "forms/form_game.h"
#include "port/gdi/surface.h"
#include "tests/forms/game_host.h"
#include "tests/support/fake_form_host.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string OutputPath(const std::string& name) {
    return std::string(TH_SCREENS_DIR) + "/" + name;
}

void Save(HWND hwnd, const std::string& name) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    port::test::PumpMessages();
    port::Surface pixels;
    ASSERT_TRUE(port::test::CaptureWindow(hwnd, &pixels));
    // GDI leaves the alpha byte at 0; an ordinary window shows its pixels opaque.
    for (std::uint32_t& p : pixels.pixels) p |= 0xFF000000u;
    EXPECT_TRUE(port::test::SavePng(pixels, OutputPath(name)));
}

TEST(GameScreens, MaximisedAndRestored) {
    CScriptedWeb web;
    const std::wstring url = L"http://127.0.0.3:8080/game.html?wd_entergame=1";
    web.Page(url).Title(
        L"墨瓦尔 - 双线七区 烈焰之城 - 欢迎回来，勇士！今晚八点攻城战即将开始，请各位城主做好准备");
    FakeFormHost host;
    CFormGame form(host);
    ASSERT_TRUE(OpenGame(&form, url));
    web.RunPending();
    Save(form.GetHwnd(), "game-maximised.png");
    ASSERT_TRUE(form.RestoreSize());
    Save(form.GetHwnd(), "game-restored.png");
    EXPECT_LE(form.m_lblTitle.m_rcControl.right - form.m_lblTitle.m_rcControl.left, 300);
    DestroyWindow(form.GetHwnd());
}

}  // namespace
