/*
 * Packs a row's texts into one block of NUL-ended strings, found by walking from the start. Set
 * rebuilds the part that changes and leaves sizing to Resize, which swaps blocks only when the
 * capacity step changes. Capacity isn't stored but worked out from m_size, so a block must be
 * freed before m_size changes. The callback bits stand apart from the texts.
 */
#include "platform/controls/RowTexts.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

namespace platform::controls {

RowTexts::~RowTexts() {
    FreeBlock(m_block, Capacity(m_size));
}

RowTexts::RowTexts(RowTexts&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)), m_pool(other.m_pool),
      m_size(std::exchange(other.m_size, 0)), m_callbacks(std::exchange(other.m_callbacks, 0)) {}

// The old block goes back through the old pool before m_pool is replaced; the new block arrives
// with the pool it came from.
RowTexts& RowTexts::operator=(RowTexts&& other) noexcept {
    if (this != &other) {
        FreeBlock(m_block, Capacity(m_size));
        m_block = std::exchange(other.m_block, nullptr);
        m_pool = other.m_pool;
        m_size = std::exchange(other.m_size, 0);
        m_callbacks = std::exchange(other.m_callbacks, 0);
    }
    return *this;
}

wchar_t* RowTexts::NewBlock(size_t capacity) const {
    void* block = m_pool != nullptr ? m_pool->Allocate(capacity) : std::malloc(capacity * sizeof(wchar_t));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<wchar_t*>(block);
}

void RowTexts::FreeBlock(wchar_t* block, size_t capacity) const {
    if (m_pool != nullptr) {
        m_pool->Release(block, capacity);
    } else {
        std::free(block);
    }
}

// The view points into the block, so it holds only until the texts next change.
std::wstring_view RowTexts::Get(int subItem) const {
    const wchar_t* p = m_block;
    const wchar_t* end = p + m_size;
    for (int i = 0; i < subItem && p < end; ++i) {
        p += std::wcslen(p) + 1;
    }
    return p < end ? std::wstring_view(p) : std::wstring_view();
}

// The text must not be a view into this same block, which is moved or freed before the copy.
void RowTexts::Set(int subItem, std::wstring_view text) {
    // A NUL inside the text would split it into two sub-items.
    text = text.substr(0, std::min(text.size(), text.find(L'\0')));
    const wchar_t* end = m_block + m_size;
    const wchar_t* p = m_block;
    int present = 0;
    for (; present < subItem && p < end; ++present) {
        p += std::wcslen(p) + 1;
    }
    const size_t before = static_cast<size_t>(p - m_block);
    const size_t oldLength = p < end ? std::wcslen(p) + 1 : 0;
    // Setting sub-item 3 when two one-letter texts are stored gives before 4 and padding 1: an
    // empty text 2 goes in ahead of the new one.
    const size_t padding = static_cast<size_t>(subItem - present); // empty texts up to this one
    const size_t after = m_size - before - oldLength;
    const size_t newLength = padding + text.size() + 1;
    const size_t size = before + newLength + after;
    // When shrinking, the tail moves down first, as Resize keeps only the first `size` characters;
    // when growing, the room must exist before the tail moves up.
    if (size < m_size) {
        std::memmove(m_block + before + newLength, m_block + before + oldLength, after * sizeof(wchar_t));
        Resize(size);
    } else {
        Resize(size);
        std::memmove(m_block + before + newLength, m_block + before + oldLength, after * sizeof(wchar_t));
    }
    wchar_t* out = std::fill_n(m_block + before, padding, L'\0');
    out = std::copy(text.begin(), text.end(), out);
    *out = L'\0';
}

// Sizes 1 to 16 give 16, and 17 gives 32.
size_t RowTexts::Capacity(size_t size) {
    // Blocks come in a few sizes, so that a freed block goes straight to the next row that
    // grows to its size: filling a million rows is mostly growing their blocks.
    return size == 0 ? 0 : std::max<size_t>(16, std::bit_ceil(size));
}

void RowTexts::Resize(size_t size) {
    const size_t capacity = Capacity(size);
    if (capacity != Capacity(m_size)) {
        wchar_t* block = NewBlock(capacity);
        std::copy_n(m_block, std::min<size_t>(m_size, size), block);
        FreeBlock(std::exchange(m_block, block), Capacity(m_size));
    }
    m_size = static_cast<uint32_t>(size);
}

void RowTexts::SetCallback(int subItem, bool callback) {
    // The flags fill 32 bits, and a shift by 32 or more is undefined.
    if (subItem >= 32) {
        return;
    }
    const uint32_t bit = 1U << subItem;
    m_callbacks = callback ? (m_callbacks | bit) : (m_callbacks & ~bit);
}

} // namespace platform::controls
