// What happens to a thread's windows and queue when the thread ends.
#pragma once

#include "user/window.h"

namespace port::user {

// Forgets the thread's windows without messages (the thread can no longer run
// their procedures) and answers every message still waiting for it with 0.
void EndThreadWindows(const std::shared_ptr<ThreadQueue>& queue);

}  // namespace port::user
