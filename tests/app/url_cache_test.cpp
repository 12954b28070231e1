// The URL-cache calls the cache cleaning walks with: the buffer protocol on both
// platforms; on Linux, which names the cache deletes and which it refuses.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef _WIN32
#include <port/web_storage.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#endif

namespace {

// Every entry name of the cache, read with buffers exactly as large as each entry
// needs: a first call with only a header's room must fail with the size needed.
std::vector<std::wstring> EntryNames() {
    std::vector<std::wstring> names;
    // The storage is held as unsigned long long so the buffer is 8-byte aligned for the struct
    // cast; sizeof/8 + 1 elements always give at least the struct's size, for example 11 elements,
    // 88 bytes, for an 80-byte struct.
    std::vector<unsigned long long> storage(sizeof(INTERNET_CACHE_ENTRY_INFOW) / 8 + 1);
    HANDLE find = nullptr;
    for (;;) {
        auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(storage.data());
        // Only the struct's own size is offered, so an entry whose strings need more room goes
        // through the retry below.
        DWORD size = sizeof(INTERNET_CACHE_ENTRY_INFOW);
        entry->dwStructSize = size;
        // While find is null the walk has not begun, so FindFirst opens it and stores the handle;
        // every later call uses FindNext on that handle.
        const bool found = find
                               ? FindNextUrlCacheEntryW(find, entry, &size) != FALSE
                               : (find = FindFirstUrlCacheEntryW(nullptr, entry, &size)) != nullptr;
        if (found) {
            names.emplace_back(entry->lpszSourceUrlName);
            continue;
        }
        // Any error other than a buffer that is too small ends the walk; the only end expected is
        // ERROR_NO_MORE_ITEMS, checked after the loop.
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        EXPECT_GT(size, sizeof(INTERNET_CACHE_ENTRY_INFOW));
        // The buffer grows to the size the failed call reported, rounded up to whole 8-byte units;
        // assign zero-fills it.
        storage.assign(size / 8 + 1, 0);
        // The pointer is taken again because assign may have moved the storage.
        entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(storage.data());
        entry->dwStructSize = size;
        // offered is kept so that the successful call can be checked not to report a need larger
        // than the buffer it was given.
        const DWORD offered = size;
        const bool retried =
            find ? FindNextUrlCacheEntryW(find, entry, &size) != FALSE
                 : (find = FindFirstUrlCacheEntryW(nullptr, entry, &size)) != nullptr;
        EXPECT_TRUE(retried) << GetLastError();
        if (!retried) break;
        EXPECT_LE(size, offered);
        names.emplace_back(entry->lpszSourceUrlName);
        // The buffer shrinks back to header room, so the next entry again takes the too-small path
        // first.
        storage.assign(sizeof(INTERNET_CACHE_ENTRY_INFOW) / 8 + 1, 0);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    if (find) {
        EXPECT_TRUE(FindCloseUrlCache(find));
    }
    return names;
}

}  // namespace

#ifdef _WIN32
TEST(UrlCache, EntriesComeWithTheSizeTheyNeed) {
    // 600 extra characters make the entry far larger than header room, so the retry path is sure
    // to run; the entry is only created in the cache, and nothing is fetched.
    const std::wstring url = L"http://127.0.0.1:1/th-url-cache/" + std::wstring(600, L'p') + L".js";
    wchar_t file[MAX_PATH] = {};
    ASSERT_TRUE(CreateUrlCacheEntryW(url.c_str(), 0, L"js", file, 0));
    // An empty file is created at the path the cache chose, so the commit below has a file to
    // record.
    CloseHandle(CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // Zero FILETIMEs are passed for both the expiry and the last-modified time.
    FILETIME never{};
    ASSERT_TRUE(CommitUrlCacheEntryW(url.c_str(), file, never, never, NORMAL_CACHE_ENTRY, nullptr,
                                     0, nullptr, nullptr));
    const std::vector<std::wstring> names = EntryNames();
    EXPECT_NE(std::find(names.begin(), names.end(), url), names.end());
    EXPECT_TRUE(DeleteUrlCacheEntryW(url.c_str()));
}
#else
namespace {

namespace fs = std::filesystem;

fs::path CacheFolder() {
    return fs::path(port::WebCacheFolder());
}

// A fatal ASSERT inside a helper returns only from the helper, and the calling test carries on.
void WriteFile(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "cached";
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
}

// Each byte is widened as it stands, with no escaping, so the result is the path as a raw file
// URL.
std::wstring FileUrl(const std::string& path) {
    std::wstring url = L"file://";
    for (const unsigned char c : path) url += static_cast<wchar_t>(c);
    return url;
}

}  // namespace

TEST(UrlCache, EachFileIsAnEntryThatDeletesItsFile) {
    fs::remove_all(CacheFolder());
    // A space and Chinese text in a name travel escaped inside the entry's URL.
    const fs::path files[] = {
        CacheFolder() / "Records" / "a1" / "Resource" / u8"页面 1.js",
        // More than a first buffer of 4096 bytes holds.
        CacheFolder() / std::string(250, 'n') / std::string(250, 'n') / std::string(250, 'n'),
        CacheFolder() / "salt",
    };
    for (const auto& file : files) WriteFile(file);
    // An empty folder gives no entry, so the three files are the only names expected.
    fs::create_directories(CacheFolder() / "empty");

    const std::vector<std::wstring> names = EntryNames();
    ASSERT_EQ(names.size(), 3u);
    for (const auto& name : names) {
        EXPECT_EQ(name.rfind(L"file://", 0), 0u);
        // The space in the first file's name must reach the entry escaped, never as a bare space.
        EXPECT_EQ(name.find(L' '), std::wstring::npos);
        EXPECT_TRUE(DeleteUrlCacheEntryW(name.c_str())) << GetLastError();
        // Once an entry has been deleted, deleting it again fails with ERROR_FILE_NOT_FOUND.
        EXPECT_FALSE(DeleteUrlCacheEntryW(name.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
    for (const auto& file : files) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(EntryNames().empty());
}

TEST(UrlCache, NoCacheFolderIsAnEmptyCache) {
    fs::remove_all(CacheFolder());
    INTERNET_CACHE_ENTRY_INFOW entry{};
    DWORD size = sizeof(entry);
    EXPECT_EQ(FindFirstUrlCacheEntryW(nullptr, &entry, &size), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    // A handle the cache never gave out is refused by both calls.
    EXPECT_FALSE(FindCloseUrlCache(reinterpret_cast<HANDLE>(12345)));
    EXPECT_FALSE(FindNextUrlCacheEntryW(reinterpret_cast<HANDLE>(12345), &entry, &size));
}

// Deleting is for the cache's own files: no name reaches a file elsewhere.
TEST(UrlCache, DeletesNothingOutsideTheCacheFolder) {
    fs::remove_all(CacheFolder());
    const fs::path outsideFolder = CacheFolder().parent_path() / "th-outside";
    const fs::path outside = outsideFolder / "keep.txt";
    WriteFile(outside);
    WriteFile(CacheFolder() / "inside.js");
    fs::create_directories(CacheFolder() / "sub");
    // A folder link and a file link inside the cache both point outside it, to the folder and file
    // that must survive.
    fs::create_directory_symlink(outsideFolder, CacheFolder() / "link");
    fs::create_symlink(outside, CacheFolder() / "file-link");
    const std::string cache = CacheFolder().string();
    // Every name here must be refused with ERROR_FILE_NOT_FOUND, including the ones that point at
    // a real file or folder inside the cache in the wrong form.
    const struct {
        const char* what;
        std::wstring name;
    } cases[] = {
        {"a file elsewhere", FileUrl(outside.string())},
        {"climbing out", FileUrl(cache + "/../th-outside/keep.txt")},
        {"climbing out, escaped", FileUrl(cache + "/%2E%2E/th-outside/keep.txt")},
        {"through a linked folder", FileUrl(cache + "/link/keep.txt")},
        {"a folder", FileUrl(cache + "/sub")},
        {"the cache folder", FileUrl(cache)},
        {"a cut name", FileUrl(cache + "/inside.js%00.txt")},
        {"a broken escape", FileUrl(cache + "/inside.js%2")},  // no such file
        {"a bare path", FileUrl(cache + "/inside.js").substr(7)},
        {"a link to a file elsewhere", FileUrl(cache + "/file-link")},
        {"another scheme", L"http://127.0.0.1/inside.js"},
        {"nothing", L""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DeleteUrlCacheEntryW(c.name.c_str())) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << c.what;
    }
    EXPECT_FALSE(DeleteUrlCacheEntryW(nullptr));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(CacheFolder() / "inside.js"));
    // Links are not the engine's files: only the real file is an entry.
    EXPECT_EQ(EntryNames(), std::vector<std::wstring>{FileUrl(cache + "/inside.js")});
    fs::remove_all(outsideFolder);
    fs::remove_all(CacheFolder());
}
#endif
