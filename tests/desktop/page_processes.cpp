#include "page_processes.h"

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

std::vector<pid_t> WebProcesses() {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return found;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The command name is cut to 15 characters.
        const size_t close = line.rfind(')');
        if (line.find("(WebKitWebProces") == std::string::npos || close == std::string::npos)
            continue;
        pid_t parent = 0;
        char state;
        std::istringstream(line.substr(close + 2)) >> state >> parent;
        if (parent == getpid()) found.push_back(pid);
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
