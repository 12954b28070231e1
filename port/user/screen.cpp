/*
 * Answers USER's questions about the screen: system metrics, system parameters and monitors. There
 * is a single monitor, and its bounds and work area come from the display driver on every call.
 * Fixed sizes are constants here. The one setting that can change is drag-full-windows, which is
 * kept in an atomic so that any thread may read or set it.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/own_calls.h"

#include <atomic>

namespace {

// The one monitor; any constant non-null handle serves.
const HMONITOR kMonitor = reinterpret_cast<HMONITOR>(0x10020);
// Starts true, and is read and written without the window manager's lock, so it is atomic.
std::atomic<bool> g_dragFullWindows{true};

// The driver is asked each time, so every answer follows what the driver reports at that moment.
RECT Screen() {
    return port::driver::Driver().ScreenRect();
}

}  // namespace

int GetSystemMetrics(int index) {
    // Both rectangles are fetched for every index, including those that use neither.
    const RECT s = Screen();
    const RECT work = port::driver::Driver().WorkArea();
    switch (index) {
        // The primary and virtual screen are the same rectangle, because there is one monitor.
        case SM_CXSCREEN:
        case SM_CXVIRTUALSCREEN:
            return s.right - s.left;
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN:
            return s.bottom - s.top;
        case SM_XVIRTUALSCREEN:
            return s.left;
        case SM_YVIRTUALSCREEN:
            return s.top;
        case SM_CXFULLSCREEN:
            return work.right - work.left;
        case SM_CYFULLSCREEN:
            // The work area's height, less the same 23 that SM_CYCAPTION returns.
            return work.bottom - work.top - 23;
        case SM_CYCAPTION:
            return 23;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CMONITORS:
            return 1;
        default:
            // Any index not listed answers 0.
            return 0;
    }
}

UINT GetDoubleClickTime() {
    return 500;
}

// Only the four actions below are handled, and any other returns FALSE. The setter takes its value
// from uiParam; the getters write through pvParam and fail when it is null.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID pvParam, UINT) {
    switch (action) {
        case SPI_GETWORKAREA:
            if (pvParam == nullptr) return FALSE;
            *static_cast<RECT*>(pvParam) = port::driver::Driver().WorkArea();
            return TRUE;
        case SPI_GETDRAGFULLWINDOWS:
            if (pvParam == nullptr) return FALSE;
            *static_cast<BOOL*>(pvParam) = g_dragFullWindows ? TRUE : FALSE;
            return TRUE;
        case SPI_SETDRAGFULLWINDOWS:
            g_dragFullWindows = uiParam != 0;
            return TRUE;
        case SPI_GETMOUSEHOVERTIME:
            if (pvParam == nullptr) return FALSE;
            *static_cast<UINT*>(pvParam) = 400;
            return TRUE;
        default:
            return FALSE;
    }
}

// Every point maps to the one monitor. The exception is MONITOR_DEFAULTTONULL, which gives null
// for a point off the screen; the right and bottom edges count as off.
HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    const RECT s = Screen();
    if (flags == MONITOR_DEFAULTTONULL && !PtInRect(&s, point)) return nullptr;
    return kMonitor;
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
    // Only the handle MonitorFromPoint hands out is accepted. cbSize only has to reach
    // MONITORINFO, so a larger structure passes, but only its MONITORINFO part is filled.
    if (monitor != kMonitor || info == nullptr || info->cbSize < sizeof(MONITORINFO)) return FALSE;
    info->rcMonitor = Screen();
    info->rcWork = port::driver::Driver().WorkArea();
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}
