#pragma once
// Large tables of a list of a million rows (its rows, their texts, the keys and orders of a sort)
// are fresh memory, and touching fresh memory a 4 KB page at a time is what filling and sorting
// such a list costs most: one fault a page, each dear on a virtual machine. Asked for huge pages,
// the kernel maps 2 MB a fault. Only a hint: where huge pages are off, the memory works the same.

#include <cstddef>
#include <new>
#include <vector>

namespace platform::controls {

inline constexpr std::size_t kHugePageBytes = 2 * 1024 * 1024;

// Asks for huge pages under the whole huge pages that lie inside the block, before it is touched.
void AdviseHugePages(void* block, std::size_t bytes);

// A block of `bytes` from the heap; one of a huge page or more starts on a huge page and takes
// whole ones, since the parts of huge pages at a block's ends are faulted 4 KB at a time, up to a
// thousand faults a block. Throws std::bad_alloc when memory is out.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes) noexcept;

// The allocator of tables that may hold a million elements.
template <class T> struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class U> LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "the heap's alignment is enough");
        return static_cast<T*>(AllocateLarge(count * sizeof(T)));
    }
    void deallocate(T* elements, std::size_t count) noexcept { FreeLarge(elements, count * sizeof(T)); }

    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

template <class T> using LargeVector = std::vector<T, LargeAllocator<T>>;

// A table that grows by the million keeps its own mapping of whole pages, which grows by moving
// its pages to a larger place rather than copying them: the heap copies a block it cannot extend
// into fresh memory, touching every page of it again. Sizes are in bytes and rounded up to whole
// pages, huge ones from a huge page up; a block is zero when first mapped, starts on a huge page
// when it takes one and asks for huge pages. Both throw std::bad_alloc when memory is out, the
// block as it was.
std::size_t MappedBytes(std::size_t bytes);
void* MapBlock(std::size_t bytes);
void* GrowBlock(void* block, std::size_t oldBytes, std::size_t bytes);
void UnmapBlock(void* block, std::size_t bytes);

} // namespace platform::controls
