/*
 * Formats a fresh system GUID as text and remembers the last one, so a failed creation still
 * returns something.
 */
#include "base/guid_text.h"

#include "base/platform.h"

#include <cwchar>
#include <mutex>

std::wstring CreateGuidString() {
    static std::mutex lock;
    static std::wstring last;
    GUID guid{};
    // The GUID is made before the lock is taken; only the shared text needs the lock.
    const bool created = SUCCEEDED(CoCreateGuid(&guid));
    const std::lock_guard<std::mutex> guard(lock);
    if (created) {
        // 36 characters plus the terminator fit in 40.
        wchar_t text[40] = {};
        std::swprintf(text, 40, L"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                      static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2),
                      static_cast<unsigned>(guid.Data3), guid.Data4[0], guid.Data4[1],
                      guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
                      guid.Data4[7]);
        last = text;
    }
    return last;
}
