#include "shell/elevation_prompt.h"

#include <port/test/elevation.h>

#include <atomic>

namespace port {
namespace {
std::atomic<bool> g_refused{false};
}  // namespace

bool ElevationRefused() {
    return g_refused.load();
}

void test::SetElevationRefused(bool refused) {
    g_refused.store(refused);
}

}  // namespace port
