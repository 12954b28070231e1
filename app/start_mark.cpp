/*
 * Prints one timestamp line from the monotonic clock on the first call, and only when
 * TH_START_MARK is exactly "1".
 */
#include "app/start_mark.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void MarkLoginPageComplete() {
    const char* wanted = std::getenv("TH_START_MARK");
    if (wanted == nullptr || std::strcmp(wanted, "1") != 0) return;
    // Set before printing, so each later call returns at once.
    static bool marked = false;
    if (marked) return;
    marked = true;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("document-complete %lld\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
}
