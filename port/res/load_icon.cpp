#include <port/errors.h>
#include <port/resources.h>

#include "res/icon_image.h"
#include "res/resource_table.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kStandardIconSize = 32;  // SM_CXICON at 96 dots per inch

struct IconObject {
    port::Surface image;               // the one a window of the standard size shows
    std::vector<port::Surface> sizes;  // every image of the group, as listed
};

// Shared icons live as long as the process; the map owns them.
std::mutex g_iconsLock;
std::map<WORD, std::unique_ptr<IconObject>> g_icons;

std::uint32_t Le(const unsigned char* p, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The RT_ICON id of the group entry at the standard size, else of the largest.
int PickImage(const unsigned char* group, DWORD size) {
    if (size < 6) return 0;
    const int count = static_cast<int>(Le(group + 4, 2));
    int best = 0, bestWidth = -1;
    for (int i = 0; i < count && 6 + 14u * (i + 1) <= size; ++i) {
        const unsigned char* e = group + 6 + 14 * i;
        const int width = e[0] == 0 ? 256 : e[0];
        const bool better =
            bestWidth != kStandardIconSize && (width == kStandardIconSize || width > bestWidth);
        if (better) {
            best = static_cast<int>(Le(e + 12, 2));
            bestWidth = width;
        }
    }
    return best;
}

// The RT_ICON ids of every entry of the group.
std::vector<int> AllImages(const unsigned char* group, DWORD size) {
    std::vector<int> ids;
    if (size < 6) return ids;
    const int count = static_cast<int>(Le(group + 4, 2));
    for (int i = 0; i < count && 6 + 14u * (i + 1) <= size; ++i)
        ids.push_back(static_cast<int>(Le(group + 6 + 14 * i + 12, 2)));
    return ids;
}

// A 32-bit icon image: BITMAPINFOHEADER with twice the height (colour rows,
// then the mask), rows bottom-up.
bool DecodeImage(const unsigned char* dib, DWORD size, port::Surface* out) {
    if (size < 40 || Le(dib, 4) < 40) return false;
    const std::int32_t width = static_cast<std::int32_t>(Le(dib + 4, 4));
    const std::int32_t height = static_cast<std::int32_t>(Le(dib + 8, 4)) / 2;
    const DWORD header = Le(dib, 4);
    if (Le(dib + 14, 2) != 32 || width <= 0 || height <= 0 || width > 256 || height > 256 ||
        header + 4u * width * height > size)
        return false;
    *out = port::Surface(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(out->Row(y), dib + header + 4u * width * (height - 1 - y), 4u * width);
    return true;
}

bool DecodeIcon(HINSTANCE instance, int id, port::Surface* out) {
    const HRSRC image = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_ICON);
    return image != nullptr && DecodeImage(static_cast<const unsigned char*>(
                                               LockResource(LoadResource(instance, image))),
                                           SizeofResource(instance, image), out);
}

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    const HRSRC group = FindResourceW(instance, name, RT_GROUP_ICON);
    if (group == nullptr) return nullptr;
    const WORD id = reinterpret_cast<const port::res::ResourceEntry*>(group)->id;
    std::lock_guard<std::mutex> lock(g_iconsLock);
    auto found = g_icons.find(id);
    if (found != g_icons.end()) return reinterpret_cast<HICON>(found->second.get());

    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(instance, group)));
    const DWORD groupSize = SizeofResource(instance, group);
    auto icon = std::make_unique<IconObject>();
    if (!DecodeIcon(instance, PickImage(bytes, groupSize), &icon->image)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The desktop picks the size it shows (window lists, panels, at any scale).
    for (const int id : AllImages(bytes, groupSize)) {
        port::Surface size;
        if (DecodeIcon(instance, id, &size)) icon->sizes.push_back(std::move(size));
    }
    const HICON handle = reinterpret_cast<HICON>(icon.get());
    g_icons.emplace(id, std::move(icon));
    return handle;
}

namespace port::res {

const Surface* IconImage(HICON icon) {
    std::lock_guard<std::mutex> lock(g_iconsLock);
    for (const auto& [id, object] : g_icons)
        if (reinterpret_cast<HICON>(object.get()) == icon) return &object->image;
    return nullptr;
}

std::vector<const Surface*> IconSizes(HICON icon) {
    std::vector<const Surface*> sizes;
    std::lock_guard<std::mutex> lock(g_iconsLock);
    for (const auto& [id, object] : g_icons) {
        if (reinterpret_cast<HICON>(object.get()) != icon) continue;
        for (const Surface& size : object->sizes) sizes.push_back(&size);
    }
    return sizes;
}

}  // namespace port::res
