// What the gtk display driver's refresh of a 1200 x 800 colour-keyed window
// costs (its picture and shapes taken from the window's pixels, without the X
// server's part): the whole window, as after a resize, against a 120 x 40 button
// that repainted itself, at desktop scales 1 and 2.
#include "driver/gtk/shown_picture.h"

#include <port/windows.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1200, kHeight = 800;
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr RECT kButton{1000, 700, 1120, 740};

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A front form as the login screen has one: a panel with rounded corners on
// the key colour, with key-coloured windows cut into it for the page and the
// pictures below.
HWND KeyedForm() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RefreshBenchForm";
    RegisterClassExW(&wc);
    HWND w = CreateWindowExW(WS_EX_LAYERED, wc.lpszClassName, L"form", WS_POPUP, 0, 0, kWidth,
                             kHeight, nullptr, nullptr, wc.hInstance, nullptr);
    SetLayeredWindowAttributes(w, kKey, 0, LWA_COLORKEY);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    HDC dc = GetDC(w);
    Fill(dc, RECT{0, 0, kWidth, kHeight}, kKey);
    constexpr int kRadius = 24;
    for (int y = 0; y < kHeight; ++y) {
        const int from =
            y < kRadius ? kRadius - y : (y >= kHeight - kRadius ? y - (kHeight - kRadius) + 1 : 0);
        Fill(dc, RECT{from, y, kWidth - from, y + 1}, RGB(30, 24, 60));
    }
    Fill(dc, RECT{40, 40, 600, 780}, kKey);
    for (int i = 0; i < 8; ++i) Fill(dc, RECT{640 + i * 60, 60, 680 + i * 60, 90}, kKey);
    Fill(dc, kButton, RGB(200, 160, 60));
    ReleaseDC(w, dc);
    return w;
}

void WholeWindow(benchmark::State& state) {
    const HWND w = KeyedForm();
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        port::user::UseWindowPicture(w, [&](const port::user::WindowPictureView& view) {
            benchmark::DoNotOptimize(port::driver::MakeShownPicture(view, false, {}, scale));
        });
    }
    DestroyWindow(w);
}
BENCHMARK(WholeWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void Button(benchmark::State& state) {
    const HWND w = KeyedForm();
    const int scale = static_cast<int>(state.range(0));
    port::driver::ShownPicture shown;
    port::user::UseWindowPicture(w, [&](const port::user::WindowPictureView& view) {
        shown = port::driver::MakeShownPicture(view, false, {}, scale);
    });
    for (auto _ : state) {
        bool shapeChanged = false;
        port::user::UseWindowPicture(w, [&](const port::user::WindowPictureView& view) {
            port::driver::UpdateShownPicture(&shown, view, false, {}, scale, kButton,
                                             &shapeChanged);
        });
        benchmark::DoNotOptimize(shapeChanged);
    }
    DestroyWindow(w);
}
BENCHMARK(Button)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
