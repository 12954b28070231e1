/*
 * Answers the Windows time queries from the POSIX clocks: the tick count comes from the monotonic
 * clock in milliseconds, and local or UTC calendar time is broken into SYSTEMTIME fields.
 */
#include <port/sysinfo.h>

#include <time.h>

namespace {

ULONGLONG MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole seconds times 1000 plus nanoseconds truncated to milliseconds: 5 s and 999999999 ns
    // give 5999.
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u +
           static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

void FillSystemTime(SYSTEMTIME* out, bool local) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm broken{};
    if (local) {
        localtime_r(&now.tv_sec, &broken);
    } else {
        gmtime_r(&now.tv_sec, &broken);
    }
    // struct tm counts years from 1900 and months from 0, where SYSTEMTIME uses the full year and
    // months from 1; both number weekdays from Sunday as 0.
    out->wYear = static_cast<WORD>(broken.tm_year + 1900);
    out->wMonth = static_cast<WORD>(broken.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(broken.tm_wday);
    out->wDay = static_cast<WORD>(broken.tm_mday);
    out->wHour = static_cast<WORD>(broken.tm_hour);
    out->wMinute = static_cast<WORD>(broken.tm_min);
    // A leap second shows as the 59th, as Windows has no 60th.
    out->wSecond = static_cast<WORD>(broken.tm_sec > 59 ? 59 : broken.tm_sec);
    out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

}  // namespace

ULONGLONG GetTickCount64() {
    return MonotonicMilliseconds();
}

void GetLocalTime(SYSTEMTIME* time) {
    FillSystemTime(time, true);
}

void GetSystemTime(SYSTEMTIME* time) {
    FillSystemTime(time, false);
}
