// A measuring aid for the start-up benchmark (bench/startup/run.sh), off unless
// asked for: with TH_START_MARK=1 in the environment, the first completed login
// page of the process prints one line to standard output,
//   document-complete <nanoseconds of the monotonic clock>
// so the benchmark can tell how long the start took from outside. The clock is
// std::chrono::steady_clock, which is CLOCK_MONOTONIC on Linux. Nothing else
// changes, with or without the variable.
#pragma once

// Called when the login page's document has completed; prints at most once.
void MarkLoginPageComplete();
