// The toolkit's showcase on a real display, for screenshots of the Windows build
// under Wine with a compositing manager: the showcase form with its looks, and
// below it the background form's per-pixel-alpha skin, placed as on a 1280 x 1180
// screen. Prints "ready" once both are shown and painted, then runs until ended.
// Exit status 2 when a face the forms use has no Chinese glyphs: their text would
// show as boxes.
#include "tests/ui/form_host.h"
#include "res/program_resources.h"
#include "tests/ui/showcase_form.h"
#include "ui/form_back.h"

#include <cstdio>

namespace {

// Whether `face` draws every character of `text` (none falls back to the box).
bool HasGlyphs(const wchar_t* face, const wchar_t* text) {
    HDC screen = GetDC(nullptr);
    HFONT font =
        CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    HGDIOBJ old = SelectObject(screen, font);
    WORD glyphs[16] = {};
    const int count = lstrlenW(text);
    const bool found =
        count <= 16 && GetGlyphIndicesW(screen, text, count, glyphs, GGI_MARK_NONEXISTING_GLYPHS) ==
                           static_cast<DWORD>(count);
    bool all = found;
    for (int i = 0; found && i < count; ++i) all = all && glyphs[i] != 0xFFFF;
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return all;
}

// Runs what is queued (paints included) until nothing is left.
void RunQueued() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    UseProgramResources();
    for (const wchar_t* face : {L"微软雅黑", L"宋体"}) {
        if (!HasGlyphs(face, L"控件展示公告")) {
            std::fprintf(stderr, "showcase: the face %ls has no Chinese glyphs\n", face);
            return 2;
        }
    }
    // The pointer away from the forms: its moves would end the hover looks.
    SetCursorPos(1279, 1179);

    ShowcaseForm form;
    if (!form.CreateForm()) return 1;
    FormHost::ShowAt(&form, 40, 10);
    CFormBack back;
    const RECT skin{0, 0, 1200, 800};
    back.SetRect(&skin);
    back.CreateForm(FormHost::ClassName(), L"", instance, false);
    ShowAsAppWindow(&back, false, false);
    SetWindowPos(back.GetHwnd(), nullptr, 40, 350, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RunQueued();
    form.ShowLooks();
    RedrawWindow(form.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RunQueued();
    GdiFlush();
    std::printf("ready\n");
    std::fflush(stdout);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
