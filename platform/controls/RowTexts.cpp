#include "platform/controls/RowTexts.h"

#include <algorithm>
#include <cwchar>

namespace platform::controls {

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
    const wchar_t* begin = m_block.get();
    const wchar_t* end = begin + m_size;
    const wchar_t* p = begin;
    int present = 0;
    for (; present < subItem && p < end; ++present) {
        p += std::wcslen(p) + 1;
    }
    const size_t before = static_cast<size_t>(p - begin);
    const size_t oldLength = p < end ? std::wcslen(p) + 1 : 0;
    const size_t padding = static_cast<size_t>(subItem - present); // empty texts up to this one
    const size_t after = m_size - before - oldLength;
    const size_t size = before + padding + text.size() + 1 + after;
    auto block = std::make_unique_for_overwrite<wchar_t[]>(size);
    wchar_t* out = std::copy(begin, begin + before, block.get());
    out = std::fill_n(out, padding, L'\0');
    out = std::copy(text.begin(), text.end(), out);
    *out++ = L'\0';
    std::copy(p + oldLength, end, out);
    m_block = std::move(block);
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
