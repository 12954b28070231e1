// The desktop's clock in milliseconds: real time plus whatever tests added, so
// hover and timeouts can fall due without waiting.
#pragma once

#include <port/wintypes.h>

namespace port::user {

long long DesktopNow();
// Call without the state lock: it wakes every waiting thread.
void AdvanceDesktopClock(DWORD milliseconds);

}  // namespace port::user
