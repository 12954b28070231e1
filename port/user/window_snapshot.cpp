/*
 * Builds the copies and views of window state that the display driver reads, each under the shared
 * state lock. InfoLocked flattens one Window into a driver WindowInfo, and PictureLocked adds a
 * copy of the pixel surface and of any window region. The list functions walk the global z-order
 * from the top, and the single-window functions return false for an unknown handle.
 */
#include "user/window.h"
#include "user/window_snapshot.h"

namespace port::user {

namespace {

port::driver::WindowInfo InfoLocked(const Window& w) {
    port::driver::WindowInfo i;
    i.hwnd = w.handle;
    i.className = w.windowClass->name;
    i.title = w.text;
    i.style = w.style;
    i.exStyle = w.exStyle;
    i.rect = ScreenRectLocked(w);
    i.visible = w.Visible();
    i.minimized = w.minimized;
    // A window both maximised and minimised reports only minimised, as IsZoomed does.
    i.maximized = w.maximized && !w.minimized;
    i.topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
    i.enabled = !(w.style & WS_DISABLED);
    i.owner = w.owner;
    i.parent = w.parent;
    i.threadId = w.queue->threadId;
    i.layered = w.layered;
    return i;
}

WindowPicture PictureLocked(const Window& w) {
    WindowPicture p{InfoLocked(w), *w.surface, nullptr};
    // The region is copied so the picture stays valid after the lock is released, even if the
    // window's region changes.
    if (const auto* r = port::gdi::Find<port::gdi::Region>(w.region))
        p.region = std::make_shared<port::gdi::Region>(*r);
    return p;
}

}  // namespace

std::vector<WindowPicture> ShownWindowPictures() {
    std::vector<WindowPicture> pictures;
    Lock hold(TheState().lock);
    for (HWND h : TheState().zOrder) {
        const Window& w = *FindLocked(h);
        // Hidden and minimised windows are left out.
        if (w.Visible() && !w.minimized) pictures.push_back(PictureLocked(w));
    }
    return pictures;
}

bool UseWindowPicture(HWND window, const std::function<void(const WindowPictureView&)>& use) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    if (w == nullptr || !w->TopLevel()) return false;
    // The view refers to the live surface and region, so it is built and used entirely under the
    // lock.
    use(WindowPictureView{InfoLocked(*w), *w->surface,
                          port::gdi::Find<port::gdi::Region>(w->region)});
    return true;
}

std::vector<port::driver::WindowInfo> TopLevelWindows() {
    std::vector<port::driver::WindowInfo> list;
    Lock hold(TheState().lock);
    for (HWND h : TheState().zOrder) list.push_back(InfoLocked(*FindLocked(h)));
    return list;
}

bool WindowInfoOf(HWND window, port::driver::WindowInfo* info) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    if (w == nullptr || info == nullptr) return false;
    *info = InfoLocked(*w);
    return true;
}

bool CopyWindowPixels(HWND window, Surface* pixels) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    if (w == nullptr || pixels == nullptr || !w->TopLevel()) return false;
    *pixels = *w->surface;
    return true;
}

}  // namespace port::user
