#pragma once
// Whole-text wildcard matching, for share masks and for the text a file must contain.
//
// Pattern syntax: "*" any run of characters (the empty one too), "?" one character, "\A" one
// letter, "\0" one digit, "\X" one upper-case Roman-numeral letter (IVXLCDM). "\*", "\?" and
// "\\" stand for the character itself; a backslash before anything else is a literal backslash.
// The escape letters are recognised exactly: "\a" is a backslash and an "a".
//
// Without exact matching, characters compare after simple lower-casing, whatever the locale.
// Matching takes at most time proportional to subject length times pattern length.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// TRUE when the whole subject matches the whole pattern; FALSE for a null argument.
BOOL WildcardMatch(LPCWSTR subject, LPCWSTR pattern, BOOL exact);

namespace engine {

// A pattern read once and then matched against many subjects, or against a text that arrives in
// pieces (see StreamMatcher).
class WildcardPattern {
public:
    enum class Kind { Literal, AnyOne, Letter, Digit, Roman };
    struct Token {
        Kind kind;
        wchar_t ch; // for a literal, lower-cased unless the match is exact
    };
    // The tokens between two stars; each stands for exactly one character.
    using Segment = std::vector<Token>;

    WildcardPattern(std::wstring_view pattern, bool exact);

    bool Matches(std::wstring_view subject) const;

    // Whether the text holds the segment at pos (which must leave room for all of it).
    bool MatchesAt(std::wstring_view text, std::size_t pos, const Segment& segment) const;
    // The leftmost position at or after from where the segment lies wholly inside text.
    std::size_t Find(std::wstring_view text, std::size_t from, const Segment& segment) const;

    bool HasStar() const { return m_hasStar; }
    // Without a star the head is the whole pattern.
    const Segment& Head() const { return m_head; }
    const std::vector<Segment>& Middles() const { return m_middles; }
    const Segment& Tail() const { return m_tail; }

    // For a pattern of the form "*text*" with plain characters only: the text, lower-cased
    // unless exact. Such a pattern asks only whether the subject contains the text.
    std::optional<std::wstring> ContainedLiteral() const;

private:
    bool Accepts(const Token& token, wchar_t ch) const;

    bool m_exact;
    bool m_hasStar = false;
    Segment m_head;
    std::vector<Segment> m_middles;
    Segment m_tail;
};

} // namespace engine
