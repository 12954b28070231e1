// The URL cache: this layer caches no response, so there is never an entry.
#include <port/errors.h>
#include <port/inet.h>

HANDLE FindFirstUrlCacheEntryW(LPCWSTR urlSearchPattern, LPINTERNET_CACHE_ENTRY_INFOW entryInfo,
                               LPDWORD entryInfoSize) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return nullptr;
}

BOOL FindNextUrlCacheEntryW(HANDLE enumHandle, LPINTERNET_CACHE_ENTRY_INFOW entryInfo,
                            LPDWORD entryInfoSize) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL FindCloseUrlCache(HANDLE enumHandle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL DeleteUrlCacheEntryW(LPCWSTR urlName) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
}
