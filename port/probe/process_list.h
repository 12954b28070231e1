// The running processes as Linux lists them under /proc.
#pragma once

#include <port/wintypes.h>

#include <string>
#include <vector>

namespace port {

struct ProcessFacts {
    DWORD id = 0;
    DWORD parentId = 0;
    DWORD threads = 0;
    // The last part of the program path the process was started with ("/" and "\"
    // both separate, so a Windows program under a loader keeps its own name); the
    // kernel's short name when there is no command line.
    std::wstring exeName;
};

// In process id order.
std::vector<ProcessFacts> ListProcesses();

}  // namespace port
