// Memory for pictures. A window of 1200 x 800 holds nearly 4 MB of pixels, and
// the first touch of each of its thousand fresh pages costs more than drawing
// into it. Blocks that large are asked for in huge pages where the system offers
// them on request (transparent huge pages): one fault for every 2 MB.
#pragma once

#include <cstddef>
#include <new>

namespace port {

// Memory of `bytes`, zeroed; throws std::bad_alloc when there is none.
void* AllocatePixels(std::size_t bytes);
void FreePixels(void* block, std::size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocatePixels(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { FreePixels(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const PixelAllocator<U>&) const noexcept {
        return false;
    }
};

}  // namespace port
