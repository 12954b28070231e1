// Cleaning the browser cache behind the game form's menu, against the system's URL
// cache on Windows and the browser engine's disk cache folder on Linux.
#include "forms/browser_cache.h"
#include "base/platform.h"
#include "base/scoped_handle.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <port/web_storage.h>

#include <filesystem>
#include <fstream>
#endif

namespace {

// Cache entries as a browser leaves them, named by what follows the site in their
// address ("a/b.js"): on Windows pages of the system's URL cache, on Linux files
// of the browser engine's disk cache folder.
#ifdef _WIN32
std::wstring CacheUrl(const std::wstring& name) {
    return L"http://127.0.0.1:1/th-app/" + name;
}

bool CachePage(const std::wstring& name) {
    const std::wstring url = CacheUrl(name);
    wchar_t file[MAX_PATH] = {};
    if (!CreateUrlCacheEntryW(url.c_str(), 0, L"js", file, 0)) return false;
    {
        const ScopedHandle handle(CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!handle.valid()) return false;
        DWORD written = 0;
        WriteFile(handle.get(), "x", 1, &written, nullptr);
    }
    FILETIME never{};
    return CommitUrlCacheEntryW(url.c_str(), file, never, never, NORMAL_CACHE_ENTRY, nullptr, 0,
                                nullptr, nullptr) != FALSE;
}

bool IsCached(const std::wstring& name) {
    DWORD size = 0;
    GetUrlCacheEntryInfoW(CacheUrl(name).c_str(), nullptr, &size);
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

void Uncache(const std::wstring& name) {
    DeleteUrlCacheEntryW(CacheUrl(name).c_str());
}
#else
std::filesystem::path CacheFile(const std::wstring& name) {
    return std::filesystem::path(port::WebCacheFolder()) / "th-app" / name;
}

bool CachePage(const std::wstring& name) {
    const std::filesystem::path file = CacheFile(name);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream(file) << 'x';
    return std::filesystem::is_regular_file(file, error);
}

bool IsCached(const std::wstring& name) {
    std::error_code error;
    return std::filesystem::exists(CacheFile(name), error);
}

void Uncache(const std::wstring& name) {
    std::error_code error;
    std::filesystem::remove(CacheFile(name), error);
}
#endif

}  // namespace

TEST(IsDeletableCacheEntry, KeepsCookiesAndHistory) {
    const struct {
        const wchar_t* name;
        bool expected;
    } cases[] = {
        {L"Cookie:user@velmora.com/", false},
        {L"Visited: user@http://www.velmora.com/", false},
        {L"http://www.velmora.com/Cookie.js", false},  // anywhere in the name
        {L"http://www.velmora.com/mrvl/wd/index.html", true},
        {L"http://www.velmora.com/cookie.js", true},  // case-sensitive
        {L"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDeletableCacheEntry(c.name), c.expected) << c.name;
}

TEST(CleanBrowserCache, DeletesCachedPagesOfEverySize) {
    const std::wstring small = L"small.js";
    // Longer than the first buffer: the walk must grow its buffer and go on.
    std::wstring large;
    for (int folder = 0; folder < 15; ++folder) large += std::wstring(200, L'l') + L"/";
    large += L"large.js";
    const std::wstring after = L"zz-after.js";
    const std::wstring kept = L"Cookie-jar.js";  // a name with "Cookie" survives
    for (const auto& name : {small, large, after, kept}) {
        ASSERT_TRUE(CachePage(name)) << name.size();
    }
    CleanBrowserCache();
    for (const auto& name : {small, large, after}) EXPECT_FALSE(IsCached(name)) << name.size();
    EXPECT_TRUE(IsCached(kept));
    Uncache(kept);
    // An empty cache ends the walk at once.
    CleanBrowserCache();
}
