#include "platform/controls/ListViewHugePages.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::controls {

void AdviseHugePages(void* block, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(std::uintptr_t{kHugePageBytes} - 1);
    const std::uintptr_t end = (start + bytes) & ~(std::uintptr_t{kHugePageBytes} - 1);
    if (block != nullptr && end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

std::size_t MappedBytes(std::size_t bytes) {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

void* MapBlock(std::size_t bytes) {
    void* block =
        mmap(nullptr, MappedBytes(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // The whole mapping asks, not only its whole huge pages as AdviseHugePages does: a mapping
    // split by differing advice could no longer grow in one piece.
    madvise(block, MappedBytes(bytes), MADV_HUGEPAGE);
    return block;
}

void* GrowBlock(void* block, std::size_t oldBytes, std::size_t bytes) {
    void* grown = mremap(block, MappedBytes(oldBytes), MappedBytes(bytes), MREMAP_MAYMOVE);
    if (grown == MAP_FAILED)
        throw std::bad_alloc();
    return grown;
}

void UnmapBlock(void* block, std::size_t bytes) {
    if (block != nullptr)
        munmap(block, MappedBytes(bytes));
}

} // namespace platform::controls
