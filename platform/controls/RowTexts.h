#pragma once
// The texts of one list-view row, sub-item by sub-item, in a single block sized exactly to them:
// a million rows of six texts cost one allocation each, not six strings and a vector.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform::controls {

class RowTexts {
public:
    // The text of a sub-item; empty when it was never set.
    std::wstring_view Get(int subItem) const;
    void Set(int subItem, std::wstring_view text);
    // Sub-items from 32 up cannot ask their parent for their text; they store what they get.
    bool IsCallback(int subItem) const { return subItem < 32 && (m_callbacks >> subItem & 1U) != 0; }
    void SetCallback(int subItem, bool callback);
    // The heap memory the texts take.
    size_t Capacity() const { return m_size * sizeof(wchar_t); }

private:
    // Sub-item texts each ended by a NUL, in sub-item order; missing ones at the end are empty.
    std::unique_ptr<wchar_t[]> m_block;
    uint32_t m_size = 0;
    uint32_t m_callbacks = 0;
};

} // namespace platform::controls
