// Cleaning the system browser's URL cache behind the game form's "清理缓存".
#pragma once

#include <string>

// Deletes every entry of the current user's URL cache except cookies and history.
// Entries that cannot be deleted (held by a running browser) are skipped.
void CleanBrowserCache();

// False for cookie and history entries (names containing "Cookie" or "Visited",
// case-sensitive), true for everything else.
bool IsDeletableCacheEntry(const std::wstring& name);
