/*
 * Keeps one process-wide map from handle values to shared kernel objects, guarded by a mutex.
 * AddHandle issues multiples of 4 starting at 4, so null is never a handle. LookupHandle shares
 * the object out, and RemoveHandle drops the table's reference. CloseHandle reports a missing
 * handle as ERROR_INVALID_HANDLE.
 */
#include "sys/handle_table.h"

#include <port/errors.h>
#include <port/process.h>

#include <mutex>
#include <unordered_map>

namespace port {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<ULONG_PTR, std::shared_ptr<KernelObject>> objects;
    // Values are never reused, so a stale handle fails instead of reaching a newer object.
    ULONG_PTR next = 4;
};

HandleTable& Table() {
    static HandleTable* table = new HandleTable;  // outlives every static destructor
    return *table;
}

ULONG_PTR Key(HANDLE handle) {
    return reinterpret_cast<ULONG_PTR>(handle);
}

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const ULONG_PTR value = table.next;
    table.next += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.objects.find(Key(handle));
    // The returned copy keeps the object alive after the lock is released, even if another thread
    // closes the handle meanwhile.
    return found == table.objects.end() ? nullptr : found->second;
}

bool RemoveHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> removed;  // destroyed outside the lock
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.objects.find(Key(handle));
    if (found == table.objects.end()) return false;
    // Moving the pointer out first keeps erase from running the object's destructor while the
    // mutex is held.
    removed = std::move(found->second);
    table.objects.erase(found);
    return true;
}

}  // namespace port

BOOL CloseHandle(HANDLE object) {
    if (!port::RemoveHandle(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
