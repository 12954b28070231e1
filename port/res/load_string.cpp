/*
 * Copies string resource id into the caller's buffer, truncated and terminated; a zero-length
 * buffer instead receives a pointer into the resource text itself.
 */
#include <port/resources.h>

#include <cwchar>

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int cchBufferMax) {
    if (buffer == nullptr) return 0;
    // Strings live in bundles of 16: bundle id / 16 + 1, entry id % 16, each
    // entry its length followed by its characters.
    const HRSRC bundle =
        FindResourceW(instance, MAKEINTRESOURCEW((LOWORD(id) >> 4) + 1), RT_STRING);
    if (bundle == nullptr) return 0;
    const wchar_t* entry =
        static_cast<const wchar_t*>(LockResource(LoadResource(instance, bundle)));
    // Each entry is its length word plus that many characters, so id 35 skips three entries of
    // bundle 3.
    for (UINT skip = id & 15; skip > 0; --skip) entry += 1 + *entry;
    const int length = static_cast<int>(*entry);
    if (cchBufferMax == 0) {
        *reinterpret_cast<const wchar_t**>(buffer) = entry + 1;
        return length;
    }
    if (cchBufferMax < 0) return 0;
    // Room for the terminator: a length of 10 into a buffer of 8 copies 7.
    const int copied = length < cchBufferMax - 1 ? length : cchBufferMax - 1;
    std::wmemcpy(buffer, entry + 1, static_cast<size_t>(copied));
    buffer[copied] = L'\0';
    return copied;
}
