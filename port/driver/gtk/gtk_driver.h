// The desktop's display driver: every top-level window of the client is an
// undecorated GTK3 window showing its surface, on GDK's X11 backend. GTK runs
// on the thread that opened the driver (the client's user-interface thread):
// that thread's waits for messages iterate GTK's main context, and calls from
// other threads are handed to it.
#pragma once

#include "driver/display_driver.h"
#include "driver/gtk/status_notifier.h"
#include "driver/gtk/top_window.h"

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace port::driver {

class GtkDriver : public DisplayDriver {
public:
    GtkDriver();
    GtkDriver(const GtkDriver&) = delete;
    GtkDriver& operator=(const GtkDriver&) = delete;

    RECT ScreenRect() const override { return screen_; }
    RECT WorkArea() const override { return work_; }

    void WindowChanged(HWND window) override;
    void WindowDestroyed(HWND window) override;
    void SurfaceChanged(HWND window, const RECT& changed) override;
    void CursorChanged(HCURSOR cursor) override;

    int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                   UINT type) override;
    void QueueIdle() override {}
    UINT TrackPopupMenu(HWND owner, POINT at, UINT flags,
                        const std::vector<MenuItemInfo>& items) override;
    bool TrayIconChanged(const TrayIconInfo& icon, bool removed) override;
    // Through the window manager's _NET_SHOWING_DESKTOP, where it has one.
    bool ToggleShowingDesktop() override;

    bool RunsEventsHere() const override;
    void WaitForEvents(long long timeoutMs) override;
    void Wake() override;

    // The GTK window that shows a top-level window, made when first asked for;
    // null for a window that is gone. GTK thread only.
    TopWindow* Show(HWND topLevel);
    // The GTK window of a top-level window, or null. GTK thread only.
    TopWindow* Find(HWND topLevel);
    // Takes an embedded widget out of whichever window holds it.
    void RemoveEmbedded(GtkWidget* widget);

    // Shows a modal widget and returns its answer, from any thread. `show` makes
    // the widget on the GTK thread and keeps the function it answers through.
    // On the GTK thread the thread's messages keep flowing meanwhile, as in the
    // modal loops of Windows; any other thread waits. `ended` is the answer when
    // the message loop ends before the widget answered.
    using Answer = std::function<void(int)>;
    int Modal(const std::function<GtkWidget*(Answer)>& show, int ended);

private:
    // Runs `call` on the GTK thread: now when this is it, else at its next turn.
    void OnGtkThread(std::function<void()> call);
    void Restack();

    const std::thread::id thread_ = std::this_thread::get_id();
    RECT screen_{};
    RECT work_{};
    const bool composited_;
    std::map<HWND, std::unique_ptr<TopWindow>> windows_;
    std::vector<HWND> stacked_;  // shown windows, top first, as GTK last stacked them
    HWND foreground_ = nullptr;
    HCURSOR cursor_ = nullptr;
    StatusNotifier tray_;
};

// The gtk driver when it is the one running and this is its thread; else null.
GtkDriver* GtkHere();

}  // namespace port::driver
