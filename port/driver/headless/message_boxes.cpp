#include "driver/headless/headless_driver.h"

#include <utility>

namespace port::driver {

namespace {

// The button a box of this type has focused when it opens.
int DefaultButton(UINT type) {
    static const int kButtons[6][3] = {{IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},
                                       {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                       {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
    const UINT kind = type & MB_TYPEMASK;
    const UINT which = (type & MB_DEFMASK) >> 8;
    if (kind > 5 || which > 2) return IDOK;
    return kButtons[kind][which];
}

}  // namespace

int HeadlessDriver::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                               UINT type) {
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> hold(actionLock_);
        action.swap(whileOpen_);
    }
    // The box's own loop keeps the thread's other windows alive: whatever the user
    // does meanwhile is dispatched before the answer comes back.
    if (action) action();
    return boxes_.Take(DefaultButton(type), [&](int answer) {
        return MessageBoxRecord{owner, text, caption, type, answer};
    });
}

void HeadlessDriver::ScriptAnswer(int answer) {
    boxes_.Script(answer);
}

void HeadlessDriver::WhileNextBoxOpen(std::function<void()> action) {
    std::lock_guard<std::mutex> hold(actionLock_);
    whileOpen_ = std::move(action);
}

std::vector<MessageBoxRecord> HeadlessDriver::Shown() {
    return boxes_.Shown();
}

void HeadlessDriver::ClearShown() {
    boxes_.Clear();
}

HeadlessDriver& Headless() {
    return static_cast<HeadlessDriver&>(Driver());
}

}  // namespace port::driver
