/*
 * Computes the next run count, and reads or sets the flag that the activation was reported.
 */
#include "app/run_counter.h"

#include "app/settings.h"
#include "app/settings_keys.h"

#include <climits>

int NextRunCount(int stored) {
    if (stored < 0) return 1;
    if (stored == INT_MAX) return INT_MAX;
    return stored + 1;
}

bool IsActiveCounted() {
    return IniReadInt(SECTION_COMMON, KEY_ACTIVECOUNT, 0) == 1;
}

void MarkActiveCounted() {
    IniWriteString(SECTION_COMMON, KEY_ACTIVECOUNT, L"1");
}
