#include "page_processes.h"

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The parent of `pid` from its stat line; 0 when it is gone.
pid_t ParentOf(pid_t pid, std::string* name) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return 0;
    if (name != nullptr) *name = line.substr(open + 1, close - open - 1);
    pid_t parent = 0;
    char state;
    std::istringstream(line.substr(close + 2)) >> state >> parent;
    return parent;
}

// Whether `pid` descends from this process (the sandbox puts its own processes between).
bool OursBelow(pid_t pid) {
    for (pid_t up = ParentOf(pid, nullptr); up > 1; up = ParentOf(up, nullptr))
        if (up == getpid()) return true;
    return false;
}

}  // namespace

std::vector<pid_t> WebProcesses() {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return found;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0) continue;
        std::string name;
        ParentOf(pid, &name);
        // The command name is cut to 15 characters.
        if (name == "WebKitWebProces" && OursBelow(pid)) found.push_back(pid);
    }
    closedir(proc);
    return found;
}

int KillWebProcesses() {
    int killed = 0;
    for (pid_t p : WebProcesses())
        if (kill(p, SIGKILL) == 0) ++killed;
    return killed;
}
