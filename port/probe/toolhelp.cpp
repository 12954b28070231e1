// Process snapshots over /proc.
#include <port/errors.h>
#include <port/toolhelp.h>

#include "probe/process_list.h"
#include "sys/handle_table.h"

#include <algorithm>

namespace port {
namespace {

// CreateToolhelp32Snapshot reads the process list once into a ProcessSnapshot kept in the handle
// table, so later process changes are not seen. Process32FirstW copies entry 0, and Process32NextW
// copies the entry after the last one copied. The cursor moves only when a copy succeeds, and a
// Next call before any First starts at entry 0.
class ProcessSnapshot : public KernelObject {
public:
    explicit ProcessSnapshot(std::vector<ProcessFacts> processes)
        : processes_(std::move(processes)) {}

    // Copies the entry at `position` and moves past it.
    BOOL Copy(std::size_t position, LPPROCESSENTRY32W entry) {
        if (entry == nullptr || entry->dwSize < sizeof(PROCESSENTRY32W)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        if (position >= processes_.size()) {
            SetLastError(ERROR_NO_MORE_FILES);
            return FALSE;
        }
        const ProcessFacts& facts = processes_[position];
        *entry = PROCESSENTRY32W{};
        entry->dwSize = sizeof(PROCESSENTRY32W);
        entry->th32ProcessID = facts.id;
        entry->th32ParentProcessID = facts.parentId;
        entry->cntThreads = facts.threads;
        entry->pcPriClassBase = 8;
        const std::size_t length = std::min<std::size_t>(facts.exeName.size(), MAX_PATH - 1);
        std::copy_n(facts.exeName.begin(), length, entry->szExeFile);
        next_ = position + 1;
        return TRUE;
    }
    std::size_t next() const { return next_; }

private:
    std::vector<ProcessFacts> processes_;
    std::size_t next_ = 0;
};

std::shared_ptr<ProcessSnapshot> SnapshotOf(HANDLE handle) {
    auto snapshot = LookupHandleAs<ProcessSnapshot>(handle);
    // Any handle that is not a snapshot, including a live handle of another kind, gives
    // ERROR_INVALID_HANDLE.
    if (!snapshot) SetLastError(ERROR_INVALID_HANDLE);
    return snapshot;
}

}  // namespace
}  // namespace port

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
    // Only process snapshots are made; the second argument is ignored.
    if ((flags & TH32CS_SNAPPROCESS) == 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    return port::AddHandle(std::make_shared<port::ProcessSnapshot>(port::ListProcesses()));
}

BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
    const auto found = port::SnapshotOf(snapshot);
    return found ? found->Copy(0, entry) : FALSE;
}

BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
    const auto found = port::SnapshotOf(snapshot);
    return found ? found->Copy(found->next(), entry) : FALSE;
}
