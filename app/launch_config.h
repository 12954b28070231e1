// What a start reads once from its process, its settings and its machine: the
// login page's address with its query, the update's addresses, the referrer and
// channel the reports carry, whether windows stay on top, the brand browser, and
// this start's run count.
#pragma once

#include "base/time_text.h"

#include <functional>
#include <string>

// What the launch configuration reads from the process: its command line and its
// clock. Tests give their own.
struct LaunchEnvironment {
    std::wstring commandLine;
    std::function<UnixSeconds()> now;

    // This process's command line and the system clock.
    static LaunchEnvironment OfProcess();
};

struct LaunchConfig {
    std::wstring loginUrl;  // its query included
    std::wstring versionCheckUrl;
    std::wstring versionDownloadUrl;
    std::wstring refer;
    std::wstring uid;
    bool topMost = false;
    std::wstring brandBrowserPath;  // empty when the brand browser is not installed
    // Counted once (read, incremented, written) unless the mode does not count; 0
    // in those modes.
    int runCount = 0;
};

// Reads the settings and counts the run where the mode counts.
LaunchConfig ReadLaunchConfig(const LaunchEnvironment& environment);
