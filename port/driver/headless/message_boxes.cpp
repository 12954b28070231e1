#include "driver/headless/headless_driver.h"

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
    std::lock_guard<std::mutex> hold(lock_);
    int answer = DefaultButton(type);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back({owner, text, caption, type, answer});
    return answer;
}

void HeadlessDriver::ScriptAnswer(int answer) {
    std::lock_guard<std::mutex> hold(lock_);
    answers_.push_back(answer);
}

std::vector<port::test::MessageBoxRecord> HeadlessDriver::Shown() {
    std::lock_guard<std::mutex> hold(lock_);
    return shown_;
}

void HeadlessDriver::ClearShown() {
    std::lock_guard<std::mutex> hold(lock_);
    shown_.clear();
    answers_.clear();
}

HeadlessDriver& Headless() {
    return static_cast<HeadlessDriver&>(Driver());
}

}  // namespace port::driver
