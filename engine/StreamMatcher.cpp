/*
 * Matches the pattern greedily as text arrives: the head at position 0, then each middle segment
 * at its first place after the one before, which leaves the most room for the rest. Positions are
 * absolute and become window indexes by subtracting m_windowStart. Feed settles what later text
 * cannot change; Finish tests the tail, whose place depends on the total length.
 */
#include "engine/StreamMatcher.h"

#include <algorithm>

namespace engine {

bool StreamMatcher::Feed(std::wstring_view piece) {
    if (m_decided)
        return true;
    m_window.append(piece);
    m_total += piece.size();

    const WildcardPattern::Segment& head = m_pattern.Head();
    // Without a star the lengths must be equal, so one character too many decides; the comparison
    // itself waits for Finish.
    if (!m_pattern.HasStar())
        return m_total > head.size() ? Decide(false) : false;
    if (!m_headDone) {
        if (m_total < head.size())
            return false;
        if (!m_pattern.MatchesAt(m_window, 0, head))
            return Decide(false);
        m_headDone = true;
        m_searchFrom = head.size();
    }

    const auto& middles = m_pattern.Middles();
    while (m_nextMiddle < middles.size()) {
        const WildcardPattern::Segment& segment = middles[m_nextMiddle];
        const std::size_t found = m_pattern.Find(m_window, m_searchFrom - m_windowStart, segment);
        // With 10 characters fed and a segment of 3, starts up to 7 are ruled out and the search
        // resumes at 8, unless the previous segment ends later.
        if (found == std::wstring::npos) {
            // Every start that leaves room for the segment has been tried.
            if (m_total >= segment.size())
                m_searchFrom = std::max(m_searchFrom, m_total - segment.size() + 1);
            break;
        }
        m_searchFrom = m_windowStart + found + segment.size();
        ++m_nextMiddle;
    }
    if (m_nextMiddle == middles.size() && m_pattern.Tail().empty())
        return Decide(true);
    DropUnneeded();
    return false;
}

void StreamMatcher::DropUnneeded() {
    std::size_t keepFrom = m_searchFrom;
    if (m_nextMiddle == m_pattern.Middles().size()) {
        // Only the tail is left to test, against the last characters of the text.
        const std::size_t tail = m_pattern.Tail().size();
        keepFrom = m_total > tail ? m_total - tail : 0;
    }
    // The tail's start can lie before text already dropped; the window never moves back.
    if (keepFrom > m_windowStart) {
        const std::size_t drop = std::min(keepFrom - m_windowStart, m_window.size());
        m_window.erase(0, drop);
        m_windowStart += drop;
    }
}

bool StreamMatcher::Finish() const {
    if (m_decided)
        return m_matched;
    const WildcardPattern::Segment& head = m_pattern.Head();
    if (!m_pattern.HasStar())
        return m_total == head.size() && m_pattern.MatchesAt(m_window, 0, head);
    if (!m_headDone || m_nextMiddle < m_pattern.Middles().size())
        return false;
    const std::size_t tail = m_pattern.Tail().size();
    // The tail may not overlap what is matched: "a*a" fails on "a", as 1 < 1 + 1.
    if (m_total < m_searchFrom + tail)
        return false;
    return m_pattern.MatchesAt(m_window, m_total - tail - m_windowStart, m_pattern.Tail());
}

} // namespace engine
