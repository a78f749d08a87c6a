#pragma once
// Case-insensitive search for a text of ASCII characters in raw bytes, at memory speed: the text
// finder's path for the common "*word*" pattern in a UTF-8 file. ASCII bytes in UTF-8 stand only
// for themselves, so folding A-Z is the whole story, except for the few characters listed by
// CharactersFoldingToAscii, which the caller checks for itself.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AsciiNoCaseSearcher {
public:
    // needle: ASCII bytes, not empty.
    explicit AsciiNoCaseSearcher(std::string_view needle);

    // The first position where haystack holds the needle, ignoring case; npos when none.
    std::size_t Find(std::string_view haystack) const;
    std::size_t Length() const { return m_needle.size(); }

private:
    bool MatchesAt(const char* at) const;

    std::string m_needle; // lower-cased
};

// A character outside ASCII whose lower case is an ASCII letter (the dotted capital I lowers to
// "i", the Kelvin sign to "k").
struct FoldingToAscii {
    wchar_t ch;
    char folded;
};
std::span<const FoldingToAscii> CharactersFoldingToAscii();

} // namespace engine
