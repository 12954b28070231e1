// Threads, events, critical sections, waits and interlocked operations.
#pragma once

#include <port/wintypes.h>
