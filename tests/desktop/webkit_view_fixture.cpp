/*
 * Builds the window and browser view that each WebKitView test uses, and gives tests ways to wait
 * for the view's notifications. SetUp needs the demo portal running. It registers the pop-up
 * window class once per process, creates and shows the window, then creates the view inside it and
 * attaches a recorder. TearDown drops the recorder before destroying the window. Load clears
 * earlier notices, so a completion it waits for comes from this navigation.
 */
#include "webkit_view_fixture.h"

#include <algorithm>

namespace {

constexpr wchar_t kFormClass[] = L"TovraHavlenDesktopForm";

}  // namespace

std::wstring Wide(const std::string& text) {
    // Each byte becomes one wide character, so only ASCII text converts faithfully.
    return std::wstring(text.begin(), text.end());
}

std::wstring LocalUrl(const std::string& path) {
    return Wide("http://localhost:" + std::to_string(portal_run::Port()) + path);
}

void WebKitView::SetUp() {
    ASSERT_NE(portal_run::Port(), 0);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), kFormClass, &wc)) {
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kFormClass;
        RegisterClassExW(&wc);
    }
    form = CreateWindowExW(0, kFormClass, L"form", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 700, 500,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(form, SW_SHOW);
    ASSERT_NE(view.Create(form, RECT{50, 60, 650, 460}, L""), nullptr);
    recorder = std::make_unique<NoticeRecorder>(view);
}

void WebKitView::TearDown() {
    recorder.reset();
    if (IsWindow(form)) DestroyWindow(form);
}

bool WebKitView::Saw(UINT code) const {
    const std::vector<UINT> codes = recorder->Codes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool WebKitView::WaitFor(UINT code) {
    return RunUntil([&] { return Saw(code); });
}

bool WebKitView::Load(const std::wstring& url, const std::string& post) {
    recorder->notices.clear();
    return view.Navigate(url, post) && WaitFor(WN_DOCUMENTCOMPLETE);
}
