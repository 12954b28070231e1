// What one label costs each time its form paints: measuring its text and drawing
// it, for a 40-character Chinese text, fitting and cut with "...".
#include "tests/support/test_dib.h"
#include "ui/zu_label.h"

#include <benchmark/benchmark.h>

namespace {

const wchar_t kText[] =
    L"欢迎来到这个奇幻的世界，请选择服务器开始你的冒险旅程。祝你游戏愉快，一路都顺风！";

void LabelPaint(benchmark::State& state) {
    TestDib target(1200, 100);  // the login form's width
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
