#pragma once
// The texts of one list-view row, sub-item by sub-item, in a single block: a million rows of six
// texts cost one block each, not six strings and a vector.

#include "platform/base/WinTypes.h"
#include "platform/controls/TextPool.h"

#include <cstdint>
#include <string_view>

namespace platform::controls {

class RowTexts {
public:
    // The block comes from the pool when there is one, else from the allocator.
    explicit RowTexts(TextPool* pool = nullptr) : m_pool(pool) {}
    ~RowTexts();
    RowTexts(RowTexts&& other) noexcept;
    RowTexts& operator=(RowTexts&& other) noexcept;
    RowTexts(const RowTexts&) = delete;
    RowTexts& operator=(const RowTexts&) = delete;

    // The text of a sub-item; empty when it was never set.
    std::wstring_view Get(int subItem) const;
    void Set(int subItem, std::wstring_view text);
    // Sub-items from 32 up cannot ask their parent for their text; they store what they get.
    bool IsCallback(int subItem) const { return subItem < 32 && (m_callbacks >> subItem & 1U) != 0; }
    void SetCallback(int subItem, bool callback);

private:
    // The characters a block for `size` characters holds.
    static size_t Capacity(size_t size);
    // Makes the block hold `size` characters, keeping what fits.
    void Resize(size_t size);
    wchar_t* NewBlock(size_t capacity) const;
    void FreeBlock(wchar_t* block, size_t capacity) const;

    // Sub-item texts each ended by a NUL, in sub-item order; missing ones at the end are empty.
    wchar_t* m_block = nullptr;
    TextPool* m_pool;
    uint32_t m_size = 0;
    uint32_t m_callbacks = 0;
};

} // namespace platform::controls
