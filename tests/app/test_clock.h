// Fixed times for the tests of time stamps.
#pragma once

#include "base/time_text.h"

#include <ctime>

// Seconds since 1970 of a local time, so that formatting it gives these fields back
// whatever the machine's time zone.
inline UnixSeconds LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<UnixSeconds>(std::mktime(&local));
}
