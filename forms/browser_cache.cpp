#include "forms/browser_cache.h"

#include "base/platform.h"

#include <vector>

namespace {

// Closes the enumeration when the cleaning ends, however it ends.
class CacheEnumeration {
public:
    CacheEnumeration() = default;
    CacheEnumeration(const CacheEnumeration&) = delete;
    CacheEnumeration& operator=(const CacheEnumeration&) = delete;
    ~CacheEnumeration() {
        if (m_find) FindCloseUrlCache(m_find);
    }

    // The next entry into `buffer`; `size` is the buffer's size in, the size copied
    // or needed out.
    bool Next(INTERNET_CACHE_ENTRY_INFOW* entry, DWORD* size) {
        if (m_find) return FindNextUrlCacheEntryW(m_find, entry, size) != FALSE;
        m_find = FindFirstUrlCacheEntryW(nullptr, entry, size);
        return m_find != nullptr;
    }

private:
    HANDLE m_find = nullptr;
};

}  // namespace

bool IsDeletableCacheEntry(const std::wstring& name) {
    return name.find(L"Cookie") == std::wstring::npos &&
           name.find(L"Visited") == std::wstring::npos;
}

void CleanBrowserCache() {
    // Entries are copied with their strings behind the header; a buffer too small
    // for the next one is grown once to the size the failure reports. Only that
    // failure is retried: any other (the end of the cache above all) ends the walk.
    const DWORD headerSize = sizeof(INTERNET_CACHE_ENTRY_INFOW);
    std::vector<unsigned long long> storage;
    DWORD capacity = 4096;
    CacheEnumeration enumeration;
    bool retried = false;
    for (;;) {
        if (capacity < headerSize) capacity = headerSize;
        storage.assign((capacity + sizeof(unsigned long long) - 1) / sizeof(unsigned long long), 0);
        auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(storage.data());
        for (;;) {
            entry->dwStructSize = headerSize;
            DWORD size = capacity;
            if (enumeration.Next(entry, &size)) {
                retried = false;
                if (entry->lpszSourceUrlName && IsDeletableCacheEntry(entry->lpszSourceUrlName)) {
                    DeleteUrlCacheEntryW(entry->lpszSourceUrlName);
                }
                continue;
            }
            if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || retried) return;
            retried = true;
            capacity = size;
            break;
        }
    }
}
