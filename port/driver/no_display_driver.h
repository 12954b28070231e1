// The desktop edition where no display opens: the runs that show no window (an
// installer's report, the show-desktop action) go on, on the in-memory desktop;
// the first window or message box to be shown ends the program, saying why on
// stderr, instead of running on where nobody can see it.
#pragma once

#include "driver/headless/headless_driver.h"

#include <string>

namespace port::driver {

class NoDisplayDriver : public HeadlessDriver {
public:
    explicit NoDisplayDriver(std::string why) : why_(std::move(why)) {}

    void WindowChanged(HWND window) override;
    int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                   UINT type) override;

private:
    [[noreturn]] void End() const;

    const std::string why_;
};

// Why there is no display to use: DISPLAY names one that did not open, or none
// (on a Wayland session: no XWayland, through which the program's windows go).
std::string NoDisplayReason(const char* display, const char* waylandDisplay);

}  // namespace port::driver
