// How fast the login screen's pixels are made, against the floor of copying the
// same bytes: premultiplying the 1200 x 800 skin, and composing the screen the
// user sees (the skin blended onto the desktop, the key-coloured front form with
// its buttons, and the front form keyed over the skin).
#include "res/program_resources.h"
#include "tests/support/test_dib.h"
#include "ui/image_draw.h"
#include "ui/png_resource.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1200, kHeight = 800;
constexpr size_t kScreenBytes = size_t(kWidth) * kHeight * 4;

// The floor: copying the bytes of one screen, and of three (the composition
// below writes three full screens: the blended skin, the front form, the key).
void Memcpy(benchmark::State& state) {
    const size_t bytes = kScreenBytes * static_cast<size_t>(state.range(0));
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(Memcpy)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void PremultiplySkin(benchmark::State& state) {
    CDibImage skin;
    LoadPngResource(GetModuleHandleW(nullptr), &skin, 170);
    // Premultiplying again costs the same: the loop does not look at the values.
    for (auto _ : state) {
        PremultiplyAlpha(&skin, RECT{0, 0, 0, 0});
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kScreenBytes);
}
BENCHMARK(PremultiplySkin)->Unit(benchmark::kMicrosecond);

void ComposeLoginScreen(benchmark::State& state) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    CDibImage skin, mask;
    LoadPngResource(module, &skin, 170);
    LoadPngResource(module, &mask, 183);
    struct Button {
        UINT id;
        int x, y;
        CDibImage image;
    } buttons[] = {{192, 1148, 227, {}}, {188, 1118, 184, {}}, {194, 613, 225, {}},
                   {198, 1010, 225, {}}, {200, 872, 225, {}},  {190, 734, 225, {}}};
    for (Button& b : buttons) LoadPngResource(module, &b.image, b.id);
    TestDib desktop(kWidth, kHeight), front(kWidth, kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    const SliceAxes axes = ValidSliceAxes(29, 30, all, 5, 5, 5, 5);
    for (auto _ : state) {
        DrawAlpha(&skin, desktop.Dc(), 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, 255);
        DrawNineSlice(&mask, front.Dc(), all, 5, 5, 5, 5, axes, {ImageBlit::kStretched, 0});
        for (Button& b : buttons) {
            const int w = b.image.GetWidth(), h = b.image.GetHeight();
            DrawAlpha(&b.image, front.Dc(), b.x, b.y, w, h, 0, 0, w, h, 254);
        }
        TransparentBlt(desktop.Dc(), 0, 0, kWidth, kHeight, front.Dc(), 0, 0, kWidth, kHeight,
                       SKIN_KEY_COLOR);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kScreenBytes);
}
BENCHMARK(ComposeLoginScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    UseProgramResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
