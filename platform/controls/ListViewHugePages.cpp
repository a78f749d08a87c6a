#include "platform/controls/ListViewHugePages.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::controls {

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

void AdviseHugePages(void* block, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(std::uintptr_t{kHugePageBytes} - 1);
    const std::uintptr_t end = (start + bytes) & ~(std::uintptr_t{kHugePageBytes} - 1);
    if (block != nullptr && end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* AllocateLarge(std::size_t bytes) {
    if (bytes < kHugePageBytes)
        return ::operator new(bytes);
    const std::size_t whole = RoundUp(bytes, kHugePageBytes);
    void* block = std::aligned_alloc(kHugePageBytes, whole);
    if (block == nullptr)
        throw std::bad_alloc();
    AdviseHugePages(block, whole);
    return block;
}

void FreeLarge(void* block, std::size_t bytes) noexcept {
    if (bytes < kHugePageBytes)
        ::operator delete(block);
    else
        std::free(block);
}

std::size_t MappedBytes(std::size_t bytes) {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return RoundUp(bytes, bytes < kHugePageBytes ? page : kHugePageBytes);
}

void* MapBlock(std::size_t bytes) {
    const std::size_t mapped = MappedBytes(bytes);
    // A huge page's worth more than the block, of which the part before the first huge page
    // and the part after the block go back.
    const std::size_t slack = mapped < kHugePageBytes ? 0 : kHugePageBytes;
    void* block = mmap(nullptr, mapped + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = slack == 0 ? start : RoundUp(start, kHugePageBytes);
    if (aligned > start)
        munmap(block, aligned - start);
    if (start + slack > aligned)
        munmap(reinterpret_cast<void*>(aligned + mapped), start + slack - aligned);
    // The whole mapping asks, not only its whole huge pages as AdviseHugePages does: a mapping
    // split by differing advice could no longer grow in one piece.
    madvise(reinterpret_cast<void*>(aligned), mapped, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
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
