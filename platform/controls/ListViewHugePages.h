#pragma once
// Large tables of a list of a million rows (its rows, their texts, the keys and orders of a sort)
// are fresh memory, and touching fresh memory a 4 KB page at a time is what filling and sorting
// such a list costs most: one fault a page, each dear on a virtual machine. Asked for huge pages,
// the kernel maps 2 MB a fault. Only a hint: where huge pages are off, the memory works the same.

#include <cstddef>
#include <vector>

namespace platform::controls {

inline constexpr std::size_t kHugePageBytes = 2 * 1024 * 1024;

// Asks for huge pages under the whole huge pages that lie inside the block, before it is touched.
void AdviseHugePages(void* block, std::size_t bytes);

// `count` value-initialised elements in a block that asked for huge pages first.
template <class T> std::vector<T> LargeVector(std::size_t count) {
    std::vector<T> elements;
    elements.reserve(count);
    AdviseHugePages(elements.data(), count * sizeof(T));
    elements.resize(count);
    return elements;
}

// A table that grows by the million keeps its own mapping of whole pages, which grows by moving
// its pages to a larger place rather than copying them: the heap copies a block it cannot extend
// into fresh memory, touching every page of it again. Sizes are in bytes and rounded up to whole
// pages; a block is zero when first mapped and asks for huge pages. Both throw std::bad_alloc
// when memory is out, the block as it was.
std::size_t MappedBytes(std::size_t bytes);
void* MapBlock(std::size_t bytes);
void* GrowBlock(void* block, std::size_t oldBytes, std::size_t bytes);
void UnmapBlock(void* block, std::size_t bytes);

} // namespace platform::controls
