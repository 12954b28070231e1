/*
 * Holds, atomically, whether a requested elevation is refused; false until set.
 */
#include "shell/elevation_prompt.h"

#include <atomic>

namespace port {
namespace {
std::atomic<bool> g_refused{false};
}  // namespace

bool ElevationRefused() {
    return g_refused.load();
}

void SetElevationRefused(bool refused) {
    g_refused.store(refused);
}

}  // namespace port
