#include "platform/controls/TextPool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <sys/mman.h>

namespace platform::controls {

namespace {

// Chunks start small, so that a list of a few rows costs little, and double up to a huge page;
// they grow no further, since the unused end of the newest chunk is memory the list holds for
// nothing, which at 16 MB chunks was more than the rows' own blocks.
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kLargestChunk = kHugePage;

} // namespace

TextPool::~TextPool() {
    Reset();
}

std::size_t TextPool::ClassOf(std::size_t capacity) {
    return static_cast<std::size_t>(std::countr_zero(capacity)) - 4;
}

bool TextPool::NewChunk(std::size_t bytes) {
    m_nextChunk = m_nextChunk == 0 ? kFirstChunk : std::min(m_nextChunk * 2, kLargestChunk);
    const std::size_t size = std::max(m_nextChunk, bytes);
    const bool huge = size >= kHugePage && size % kHugePage == 0;
    void* chunk = huge ? std::aligned_alloc(kHugePage, size) : std::malloc(size);
    if (chunk == nullptr) {
        return false;
    }
    if (huge) {
        // Only a hint: without huge pages the chunk works the same, a page fault at a time.
        madvise(chunk, size, MADV_HUGEPAGE);
    }
    m_chunks.push_back(chunk);
    m_cursor = static_cast<std::byte*>(chunk);
    m_left = size;
    return true;
}

wchar_t* TextPool::Allocate(std::size_t capacity) {
    if (capacity > kLargest) {
        return static_cast<wchar_t*>(std::malloc(capacity * sizeof(wchar_t)));
    }
    FreeBlock*& free = m_free[ClassOf(capacity)];
    if (free != nullptr) {
        FreeBlock* block = free;
        free = block->next;
        return reinterpret_cast<wchar_t*>(block);
    }
    const std::size_t bytes = capacity * sizeof(wchar_t);
    if (bytes > m_left && !NewChunk(bytes)) {
        return nullptr;
    }
    auto* block = reinterpret_cast<wchar_t*>(m_cursor);
    m_cursor += bytes;
    m_left -= bytes;
    return block;
}

void TextPool::Release(wchar_t* block, std::size_t capacity) {
    if (block == nullptr) {
        return;
    }
    if (capacity > kLargest) {
        std::free(block);
        return;
    }
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    FreeBlock*& free = m_free[ClassOf(capacity)];
    freed->next = free;
    free = freed;
}

void TextPool::Reset() {
    for (void* chunk : m_chunks) {
        std::free(chunk);
    }
    m_chunks.clear();
    m_free.fill(nullptr);
    m_cursor = nullptr;
    m_left = 0;
    m_nextChunk = 0;
}

} // namespace platform::controls
