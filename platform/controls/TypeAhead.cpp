/*
 * Collects typed characters into a search prefix and tests names against it. Type answers with a
 * view into m_prefix, so the answer must be used before the next call changes the string.
 * StartsWith needs no state, and an empty prefix matches any text.
 */
#include "platform/controls/TypeAhead.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"

#include <algorithm>
#include <cwctype>

namespace platform::controls {

std::optional<TypeAhead::Search> TypeAhead::Type(wchar_t ch) {
    const ULONGLONG now = GetTickCount64();
    if (now - m_lastTick > kPauseMs) {
        m_prefix.clear();
    }
    m_lastTick = now;
    if (std::iswcntrl(static_cast<wint_t>(ch)) != 0 || (ch == L' ' && m_prefix.empty())) {
        m_prefix.clear();
        return std::nullopt;
    }
    m_prefix += ch;
    const wchar_t first = text::ToLower(m_prefix.front());
    // Typing s, s gives the prefix s and moves on; s, a gives sa and may stay on the current item.
    const bool oneLetterAgain = std::all_of(m_prefix.begin(), m_prefix.end(),
                                            [first](wchar_t each) { return text::ToLower(each) == first; });
    if (oneLetterAgain) {
        return Search{std::wstring_view(m_prefix).substr(0, 1), false};
    }
    return Search{m_prefix, true};
}

bool TypeAhead::StartsWith(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] != prefix[i] && text::ToLower(text[i]) != text::ToLower(prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace platform::controls
