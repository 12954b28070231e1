// What one label costs each time its form paints: measuring its text and drawing
// it, for a 40-character Chinese text, fitting and cut with "...".
#include "ui/zu_label.h"

#include <benchmark/benchmark.h>

namespace {

const wchar_t kText[] =
    L"欢迎来到这个奇幻的世界，请选择服务器开始你的冒险旅程。祝你游戏愉快，一路都顺风！";

// A 32-bit drawing target of the login form's size.
class Target {
public:
    Target() : m_dc(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = 1200;
        info.bmiHeader.biHeight = -100;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    ~Target() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

void LabelPaint(benchmark::State& state) {
    Target target;
    CZuLabel label;
    label.SetFontFace(L"微软雅黑", false);
    label.SetFontSize(19, 0, false);
    label.SetText(kText, false);
    label.SetAutoWidth(false, 0);
    // Wide enough for the whole text, or a third of it (cut with "...").
    const RECT rc{10, 10, static_cast<LONG>(10 + state.range(0)), 40};
    label.SetRect(&rc);
    label.Paint(target.Dc());  // the font is built once, before the loop
    for (auto _ : state) label.Paint(target.Dc());
}
BENCHMARK(LabelPaint)->Arg(1000)->Arg(250)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
