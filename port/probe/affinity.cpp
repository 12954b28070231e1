// Affinity masks over sched_getaffinity / sched_setaffinity. Bit n stands for
// processor n; processors beyond the width of a mask are not represented.
#include <port/cpu.h>
#include <port/errors.h>
#include <port/process.h>

#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace port {
namespace {

constexpr int kMaskBits = static_cast<int>(sizeof(DWORD_PTR) * CHAR_BIT);

DWORD_PTR SystemMask() {
    const long count = sysconf(_SC_NPROCESSORS_CONF);
    if (count <= 0) return 1;
    if (count >= kMaskBits) return ~DWORD_PTR{0};
    return (DWORD_PTR{1} << count) - 1;
}

bool IsCurrentProcess(HANDLE process) {
    if (process == GetCurrentProcess()) return true;
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

}  // namespace
}  // namespace port

BOOL GetProcessAffinityMask(HANDLE process, PDWORD_PTR processMask, PDWORD_PTR systemMask) {
    if (!port::IsCurrentProcess(process)) return FALSE;
    if (processMask == nullptr || systemMask == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD_PTR mask = 0;
    for (int cpu = 0; cpu < port::kMaskBits; ++cpu) {
        if (CPU_ISSET(cpu, &set)) mask |= DWORD_PTR{1} << cpu;
    }
    *systemMask = port::SystemMask();
    *processMask = mask & *systemMask;
    return TRUE;
}

BOOL SetProcessAffinityMask(HANDLE process, DWORD_PTR processMask) {
    if (!port::IsCurrentProcess(process)) return FALSE;
    if (processMask == 0 || (processMask & ~port::SystemMask()) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < port::kMaskBits; ++cpu) {
        if (processMask & (DWORD_PTR{1} << cpu)) CPU_SET(cpu, &set);
    }
    // The calling thread first: it is the one that must move at once.
    if (sched_setaffinity(0, sizeof(set), &set) != 0) {
        SetLastError(errno == EINVAL ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A Linux mask belongs to one thread; a process mask holds for all of them.
    const std::unique_ptr<DIR, int (*)(DIR*)> tasks(opendir("/proc/self/task"), closedir);
    while (const dirent* entry = tasks ? readdir(tasks.get()) : nullptr) {
        const pid_t thread = static_cast<pid_t>(std::atoi(entry->d_name));
        if (thread > 0) sched_setaffinity(thread, sizeof(set), &set);
    }
    return TRUE;
}

BOOL SetPriorityClass(HANDLE process, DWORD) {
    return port::IsCurrentProcess(process);
}
