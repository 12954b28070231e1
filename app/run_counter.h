// The two counters kept in the settings: how often the client has been started
// ("Common"/"RunCount") and whether the activation has been reported
// ("Common"/"ActiveCount").
#pragma once

// The run count after `stored`: a stored value that is negative (garbage) counts as
// none; the count stops at the largest integer instead of wrapping.
int NextRunCount(int stored);

// True when "ActiveCount" reads as exactly 1.
bool IsActiveCounted();
// Writes "1" to "ActiveCount".
void MarkActiveCounted();
