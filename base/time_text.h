// Local time as text.
#pragma once

#include <cstdint>
#include <string>

// Seconds since 1970 (UTC), as the clock of the launch configuration gives them.
using UnixSeconds = std::int64_t;

// The current time.
UnixSeconds CurrentTime();

// `time` as local time in `format` (strftime conventions, at most 127 characters).
// Empty for a null format, a time before 1970, a time that cannot be converted or
// an empty result.
std::wstring FormatTime(const wchar_t* format, UnixSeconds time);
