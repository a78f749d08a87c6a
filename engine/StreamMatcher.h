#pragma once
// Matches a wildcard pattern against a text that arrives in pieces, as one whole subject, so that
// nothing is missed where two pieces meet. Only the text that a match may still need is kept: the
// longest segment's length, or the tail's, besides the newest piece.

#include "engine/WildcardMatch.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class StreamMatcher {
public:
    explicit StreamMatcher(const WildcardPattern& pattern) : m_pattern(pattern) {}

    // Takes the next piece of text; true once the answer is known whatever follows.
    bool Feed(std::wstring_view piece);
    // The answer for the text fed so far taken as the whole text.
    bool Finish() const;

private:
    bool Decide(bool matched) {
        m_decided = true;
        m_matched = matched;
        return true;
    }
    void DropUnneeded();

    const WildcardPattern& m_pattern;
    std::wstring m_window; // the text from absolute position m_windowStart on
    std::size_t m_windowStart = 0;
    std::size_t m_total = 0; // characters fed
    bool m_headDone = false;
    std::size_t m_nextMiddle = 0;
    std::size_t m_searchFrom = 0; // absolute; before it no further segment can start
    bool m_decided = false;
    bool m_matched = false;
};

} // namespace engine
