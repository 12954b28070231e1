#include "inet/handles.h"

#include <port/errors.h>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace port::inet {
namespace {

struct Entry {
    std::shared_ptr<Object> object;
    UINT_PTR parent = 0;
};

struct Table {
    std::mutex lock;
    std::unordered_map<UINT_PTR, Entry> entries;
    // Handles look like aligned pointers and start well above null.
    UINT_PTR next = 0x10000;
};

Table& TheTable() {
    static Table table;
    return table;
}

UINT_PTR Key(HINTERNET handle) {
    return reinterpret_cast<UINT_PTR>(handle);
}

}  // namespace

HINTERNET Register(std::shared_ptr<Object> object, HINTERNET parent) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    table.next += 4;
    table.entries[table.next] = Entry{std::move(object), Key(parent)};
    return reinterpret_cast<HINTERNET>(table.next);
}

std::shared_ptr<Object> Find(HINTERNET handle, Kind kind) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    const auto it = table.entries.find(Key(handle));
    if (it == table.entries.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (it->second.object->kind != kind) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return it->second.object;
}

bool Close(HINTERNET handle) {
    std::vector<std::shared_ptr<Object>> closing;
    {
        Table& table = TheTable();
        std::lock_guard<std::mutex> hold(table.lock);
        if (table.entries.count(Key(handle)) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        // Breadth-first over the tree below the handle; children were registered
        // after their parents, so one pass per level finds them all.
        std::vector<UINT_PTR> keys{Key(handle)};
        for (size_t i = 0; i < keys.size(); ++i) {
            for (const auto& [key, entry] : table.entries) {
                if (entry.parent == keys[i]) keys.push_back(key);
            }
        }
        for (UINT_PTR key : keys) {
            auto it = table.entries.find(key);
            closing.push_back(std::move(it->second.object));
            table.entries.erase(it);
        }
    }
    // Outside the table's lock: a cancelled call may be about to look up a handle.
    for (const auto& object : closing) {
        object->closed = true;
        object->Cancel();
    }
    return true;
}

}  // namespace port::inet
