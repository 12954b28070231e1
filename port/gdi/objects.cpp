#include "gdi/objects.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace port::gdi {
namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> objects;
    // Handles are never reused, so a stale handle names nothing rather than a
    // newer object; they start high and step by 4 to stay clear of the small
    // "system colour + 1" values that stand for brushes.
    std::uintptr_t next = 0x10000;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

HGDIOBJ AddObject(std::unique_ptr<Object> object) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> hold(t.lock);
    const std::uintptr_t handle = t.next;
    t.next += 4;
    t.objects.emplace(handle, std::move(object));
    return reinterpret_cast<HGDIOBJ>(handle);
}

Object* FindObject(HGDIOBJ handle) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second.get();
}

bool RemoveObject(HGDIOBJ handle) {
    std::unique_ptr<Object> doomed;
    Table& t = TheTable();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.objects.end()) return false;
    doomed = std::move(it->second);
    t.objects.erase(it);
    return true;
}

int CopyDescription(const void* description, int size, int available, void* buffer) {
    if (buffer == nullptr) return size;
    if (available < size) return 0;
    std::memcpy(buffer, description, static_cast<size_t>(size));
    return size;
}

std::size_t CountLiveObjects() {
    Table& t = TheTable();
    std::lock_guard<std::mutex> hold(t.lock);
    std::size_t n = 0;
    for (const auto& entry : t.objects) n += entry.second->stock ? 0 : 1;
    return n;
}

}  // namespace port::gdi
