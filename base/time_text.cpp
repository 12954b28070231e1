/*
 * Converts Unix seconds to local calendar time with the platform's thread-safe call and formats it
 * with wcsftime.
 */
#include "base/time_text.h"

#include <ctime>
#include <cwchar>

namespace {

bool ToLocalTime(UnixSeconds seconds, std::tm* out) {
    const std::time_t time = static_cast<std::time_t>(seconds);
#ifdef _WIN32
    // localtime_s reports success as zero, localtime_r as a non-null pointer.
    return localtime_s(out, &time) == 0;
#else
    return localtime_r(&time, out) != nullptr;
#endif
}

}  // namespace

UnixSeconds CurrentTime() {
    return static_cast<UnixSeconds>(std::time(nullptr));
}

std::wstring FormatTime(const wchar_t* format, UnixSeconds time) {
    // Windows cannot convert times before 1970; Linux could, but both should agree.
    std::tm local{};
    if (!format || time < 0 || !ToLocalTime(time, &local)) return std::wstring();
    wchar_t buffer[128] = {};
    // wcsftime returns 0 when the result with its terminator does not fit in 128 characters, which
    // gives an empty text.
    const size_t length = std::wcsftime(buffer, 128, format, &local);
    return std::wstring(buffer, length);
}
