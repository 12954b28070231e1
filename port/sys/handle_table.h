// The process's one table of kernel objects. A handle is an index into it; every
// object type (thread, event, process, file, token, registry key) derives from
// KernelObject, and CloseHandle removes any of them.
#pragma once

#include <port/wintypes.h>

#include <memory>

namespace port {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
// Removes the handle; the object lives on while someone still uses it.
bool RemoveHandle(HANDLE handle);

template <typename T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

}  // namespace port
