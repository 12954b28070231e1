#include "app/browser_cache.h"
#include "app/os_query.h"
#include "app/platform.h"
#include "app/scoped_handle.h"
#include "app/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#ifdef _WIN32
// A page in the URL cache, as a browser would leave it.
bool CachePage(const std::wstring& url) {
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

bool IsCached(const std::wstring& url) {
    DWORD size = 0;
    GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size);
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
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

// Filling the cache needs the system's cache writer; on Linux the cache is the
// browser engine's own disk cache, which arrives with that engine.
#ifdef _WIN32
TEST(CleanBrowserCache, DeletesCachedPagesOfEverySize) {
    const std::wstring small = L"http://127.0.0.1:1/th-app/small.js";
    // Longer than the first buffer: the walk must grow its buffer and go on.
    const std::wstring large = L"http://127.0.0.1:1/th-app/" + std::wstring(3000, L'l') + L".js";
    const std::wstring after = L"http://127.0.0.1:1/th-app/zz-after.js";
    for (const auto& url : {small, large, after}) ASSERT_TRUE(CachePage(url)) << url.size();
    CleanBrowserCache();
    for (const auto& url : {small, large, after}) EXPECT_FALSE(IsCached(url)) << url.size();
    // An empty cache ends the walk at once.
    CleanBrowserCache();
}
#endif

TEST(SystemQueries, AnswerForThisProcess) {
    const int bits = GetOsBits();
    EXPECT_TRUE(bits == 32 || bits == 64);
    if (sizeof(void*) == 8) {
        EXPECT_EQ(bits, 64);
    }
    const std::wstring temp = GetTempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), L'\\');
    EXPECT_TRUE(PathFileExistsW(temp.c_str()));
    EXPECT_EQ(GetTempFolder(), temp);
}
