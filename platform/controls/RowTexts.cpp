#include "platform/controls/RowTexts.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

namespace platform::controls {

void RowTexts::Free::operator()(wchar_t* block) const {
    std::free(block);
}

std::wstring_view RowTexts::Get(int subItem) const {
    const wchar_t* p = m_block.get();
    const wchar_t* end = p + m_size;
    for (int i = 0; i < subItem && p < end; ++i) {
        p += std::wcslen(p) + 1;
    }
    return p < end ? std::wstring_view(p) : std::wstring_view();
}

void RowTexts::Set(int subItem, std::wstring_view text) {
    // A NUL inside the text would split it into two sub-items.
    text = text.substr(0, std::min(text.size(), text.find(L'\0')));
    const wchar_t* end = m_block.get() + m_size;
    const wchar_t* p = m_block.get();
    int present = 0;
    for (; present < subItem && p < end; ++present) {
        p += std::wcslen(p) + 1;
    }
    const size_t before = static_cast<size_t>(p - m_block.get());
    const size_t oldLength = p < end ? std::wcslen(p) + 1 : 0;
    const size_t padding = static_cast<size_t>(subItem - present); // empty texts up to this one
    const size_t after = m_size - before - oldLength;
    const size_t newLength = padding + text.size() + 1;
    const size_t size = before + newLength + after;
    if (size < m_size) {
        std::memmove(m_block.get() + before + newLength, m_block.get() + before + oldLength,
                     after * sizeof(wchar_t));
        Resize(size);
    } else {
        Resize(size);
        std::memmove(m_block.get() + before + newLength, m_block.get() + before + oldLength,
                     after * sizeof(wchar_t));
    }
    wchar_t* out = std::fill_n(m_block.get() + before, padding, L'\0');
    out = std::copy(text.begin(), text.end(), out);
    *out = L'\0';
}

size_t RowTexts::Capacity(size_t size) {
    // Blocks come in a few sizes, so that the allocator hands a freed block straight to the
    // next row instead of searching: filling a million rows is mostly growing their blocks.
    return size == 0 ? 0 : std::max<size_t>(16, std::bit_ceil(size));
}

void RowTexts::Resize(size_t size) {
    const size_t capacity = Capacity(size);
    if (capacity != Capacity(m_size)) {
        // A fresh block rather than realloc, which would pass by the allocator's per-thread cache.
        auto* block = static_cast<wchar_t*>(std::malloc(capacity * sizeof(wchar_t)));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        std::copy_n(m_block.get(), std::min<size_t>(m_size, size), block);
        m_block.reset(block);
    }
    m_size = static_cast<uint32_t>(size);
}

void RowTexts::SetCallback(int subItem, bool callback) {
    if (subItem >= 32) {
        return;
    }
    const uint32_t bit = 1U << subItem;
    m_callbacks = callback ? (m_callbacks | bit) : (m_callbacks & ~bit);
}

} // namespace platform::controls
