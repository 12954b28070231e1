#include "base/temp_folder.h"

#include "base/platform.h"

#include <mutex>
#include <vector>

std::wstring GetTempFolder() {
    static std::mutex lock;
    static std::wstring cache;
    const std::lock_guard<std::mutex> guard(lock);
    if (cache.empty()) {
        // Ask for the size first, so a temp path longer than MAX_PATH works too.
        const DWORD needed = GetTempPathW(0, nullptr);
        if (needed == 0) return cache;
        std::vector<wchar_t> buffer(needed + 1, L'\0');
        const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length > 0 && length < buffer.size()) cache.assign(buffer.data(), length);
    }
    return cache;
}
