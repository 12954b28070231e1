#include "gdi/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace port {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Under AddressSanitizer every block comes from the heap, where overruns are
// caught; mapped memory would hide them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLargeBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLargeBlocks = false;
#else
constexpr bool kMapLargeBlocks = true;
#endif
#else
constexpr bool kMapLargeBlocks = true;
#endif

// Blocks of at least one huge page are mapped, whole huge pages of them.
bool Mapped(std::size_t bytes) {
    return kMapLargeBlocks && bytes >= kHugePage;
}

std::size_t MappedLength(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* AllocatePixels(std::size_t bytes) {
    if (!Mapped(bytes)) {
        void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    // A huge page must start on its own boundary: map one more, keep the aligned part.
    const std::size_t length = MappedLength(bytes);
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + length + kHugePage;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    void* block = reinterpret_cast<void*>(aligned);
    // Only a hint: without huge pages the block is still good memory.
    madvise(block, length, MADV_HUGEPAGE);
    return block;
}

void FreePixels(void* block, std::size_t bytes) {
    if (block == nullptr) return;
    if (Mapped(bytes)) {
        munmap(block, MappedLength(bytes));
    } else {
        std::free(block);
    }
}

}  // namespace port
