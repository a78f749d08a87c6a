#pragma once
// Typing the start of an item's name moves to the item, in lists and trees alike: characters
// typed close together build one prefix, a pause starts a new one, and one letter typed again
// and again steps through the items that start with it.

#include "platform/base/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::controls {

class TypeAhead {
public:
    // What to look for after a character: the prefix, and whether the current item may answer
    // (a growing prefix stays on an item that still matches; a new or repeated letter moves on).
    struct Search {
        std::wstring_view prefix;
        bool fromCurrent;
    };

    // Control characters (Backspace, Tab, Enter, Escape) end the search and answer nothing, as
    // does a space that would begin one: it is the key that selects.
    std::optional<Search> Type(wchar_t ch);

    // Case-insensitive, by the same case mapping in every locale.
    static bool StartsWith(std::wstring_view text, std::wstring_view prefix);

private:
    // Longer than the gap between keys of a typed word, shorter than a reader's pause.
    static constexpr ULONGLONG kPauseMs = 1000;

    std::wstring m_prefix;
    ULONGLONG m_lastTick = 0;
};

} // namespace platform::controls
