// The in-memory desktop: 1920 x 1080 with a taskbar's 40 pixels kept out of
// the work area at the bottom. It shows nothing; the run command looks at it
// through desktop_pictures.h, tests through port/test/headless.h.
#pragma once

#include <port/display.h>

#include "driver/display_driver.h"
#include "driver/headless/scripted_replies.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace port::driver {

class HeadlessDriver : public DisplayDriver {
public:
    RECT ScreenRect() const override { return {0, 0, 1920, 1080}; }
    RECT WorkArea() const override {
        std::lock_guard<std::mutex> hold(workLock_);
        return work_;
    }
    // Tests move the taskbar: the part of the screen left to windows.
    void SetWorkArea(const RECT& work) {
        std::lock_guard<std::mutex> hold(workLock_);
        work_ = work;
    }

    void WindowChanged(HWND) override {}
    void WindowDestroyed(HWND window) override;
    void SurfaceChanged(HWND window, const RECT& changed) override;
    void CursorChanged(HCURSOR) override {}

    int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                   UINT type) override;
    void QueueIdle() override;
    UINT TrackPopupMenu(HWND owner, POINT at, UINT flags,
                        const std::vector<MenuItemInfo>& items) override;

    void ScriptAnswer(int answer);
    // What the user does while the next box is open, before answering it.
    void WhileNextBoxOpen(std::function<void()> action);
    std::vector<MessageBoxRecord> Shown();
    void ClearShown();

    // What the window manager told changed of `window`'s surface since the last
    // call (surface pixels of its top-level window); empty when nothing was.
    RECT TakeSurfaceChanged(HWND window);

    void ScriptMenuChoice(UINT command);
    std::vector<MenuRecord> MenusShown();
    void ClearMenus();

private:
    ScriptedReplies<int, MessageBoxRecord> boxes_;
    std::mutex actionLock_;
    std::function<void()> whileOpen_;
    ScriptedReplies<UINT, MenuRecord> menus_;
    std::atomic<bool> dumped_{false};
    std::mutex changedLock_;
    std::map<HWND, RECT> changed_;
    mutable std::mutex workLock_;
    RECT work_{0, 0, 1920, 1040};
};

// The headless driver, for the test API.
HeadlessDriver& Headless();

}  // namespace port::driver
