/*
 * Keeps registered window classes in a registry with its own mutex, separate from the window state
 * lock, keyed by name without regard to case. A class is found by name or by atom.
 * RegisterClassExW adds a class under the next atom. The query calls copy from the class's stored
 * WNDCLASSEXW, or for a window from the class that window holds.
 */
#include <port/user.h>

#include "user/window_class.h"

#include <cwctype>
#include <map>
#include <mutex>

namespace port::user {

namespace {

// Names are ordered by towlower of each character, so "Button" and "BUTTON" are one key, and
// registering the second is refused.
struct NoCase {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](wchar_t x, wchar_t y) { return std::towlower(x) < std::towlower(y); });
    }
};

struct Registry {
    std::mutex lock;
    std::map<std::wstring, std::shared_ptr<const WindowClass>, NoCase> classes;
    ATOM nextAtom = 0xC000;  // where Windows starts atoms of registered names
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Names may also be given as an atom, as MAKEINTATOM does.
std::shared_ptr<const WindowClass> FindLockedIn(Registry& r, LPCWSTR name) {
    if (name == nullptr) return nullptr;
    // An atom is a small integer carried in the pointer, not a string, so it is found by scanning
    // every class rather than by the map key.
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        for (const auto& entry : r.classes)
            if (entry.second->atom == atom) return entry.second;
        return nullptr;
    }
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<const WindowClass> FindClass(LPCWSTR name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    return FindLockedIn(r, name);
}

}  // namespace port::user

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    // Rejects a wrong cbSize, a missing or atom-form name, and a missing procedure; the map needs
    // the name as a string for its key.
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        windowClass->lpfnWndProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    port::user::Registry& r = port::user::TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    // The duplicate check and the insert happen under one hold of the registry lock, so two
    // threads cannot both register one name.
    if (port::user::FindLockedIn(r, windowClass->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto entry = std::make_shared<port::user::WindowClass>();
    entry->name = windowClass->lpszClassName;
    entry->info = *windowClass;
    // Cleared so that the stored copy holds no pointer into the caller's memory; the name lives on
    // in entry->name.
    entry->info.lpszClassName = nullptr;
    entry->info.lpszMenuName = nullptr;
    // Each registration takes the next atom in turn, and nothing here reuses one.
    entry->atom = r.nextAtom++;
    r.classes[entry->name] = entry;
    return entry->atom;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* windowClass) {
    auto found = port::user::FindClass(className);
    if (found == nullptr || windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // The caller's cbSize is put back after the copy, and the name returned is the caller's own
    // pointer, which may be an atom.
    const UINT size = windowClass->cbSize;
    *windowClass = found->info;
    windowClass->cbSize = size;
    windowClass->lpszClassName = className;
    // Like Windows, the answer is the class atom, which is never 0.
    return static_cast<BOOL>(found->atom);
}

int GetClassNameW(HWND window, LPWSTR className, int size) {
    if (className == nullptr || size <= 0) return 0;
    std::wstring name;
    {
        port::user::Lock hold(port::user::TheState().lock);
        port::user::Window* w = port::user::FindLocked(window);
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // The name is copied while the lock is held and written to the buffer after letting go.
        name = w->windowClass->name;
    }
    // At most size-1 characters are copied, then a terminator: for a class named "Edit" and size
    // 3, it writes "Ed" and returns 2.
    const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
    name.copy(className, n);
    className[n] = L'\0';
    return static_cast<int>(n);
}

ULONG_PTR GetClassLongPtrW(HWND window, int index) {
    port::user::Lock hold(port::user::TheState().lock);
    port::user::Window* w = port::user::FindLocked(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const WNDCLASSEXW& info = w->windowClass->info;
    // Only the large and small icons are answered; any other index sets ERROR_INVALID_INDEX and
    // returns 0.
    if (index == GCLP_HICON) return reinterpret_cast<ULONG_PTR>(info.hIcon);
    if (index == GCLP_HICONSM) return reinterpret_cast<ULONG_PTR>(info.hIconSm);
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}
