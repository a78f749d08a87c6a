#pragma once
// Where a list's row texts live: blocks of a few sizes (powers of two from 16 characters), carved
// from large chunks and handed back to a free list of their size, so that a million rows cost a
// million carvings rather than a million trips through the allocator. The large chunks ask for
// huge pages, which spares most of the page faults of first touching them. One thread uses a pool:
// the list's own.

#include <array>
#include <cstddef>
#include <vector>

namespace platform::controls {

class TextPool {
public:
    TextPool() = default;
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // A block for `capacity` characters, a power of two of at least 16; null when memory is out.
    wchar_t* Allocate(std::size_t capacity);
    void Release(wchar_t* block, std::size_t capacity);
    // Gives every chunk back; no block of the pool may be in use.
    void Reset();

private:
    // Blocks above this many characters come from the allocator one by one.
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::size_t kClasses = 9; // 16 .. 4096 characters

    struct FreeBlock {
        FreeBlock* next;
    };

    static std::size_t ClassOf(std::size_t capacity);
    bool NewChunk(std::size_t bytes);

    std::array<FreeBlock*, kClasses> m_free{};
    std::vector<void*> m_chunks;
    std::byte* m_cursor = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextChunk = 0;
};

} // namespace platform::controls
