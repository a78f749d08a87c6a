/*
 * Cuts a pattern at its stars into a head, middle segments and a tail, then tests subjects against
 * those pieces. Every token takes exactly one character, so a segment has a fixed length and no
 * backtracking is needed. When case is ignored, the constructor lowers the pattern's literals once
 * and Accepts lowers each subject character as it compares, so both must fold alike.
 */
#include "engine/WildcardMatch.h"

#include "platform/base/TextCodec.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <functional>
#include <locale.h>

namespace engine {

namespace {

// The letter test must not change with the process's locale, so it uses a fixed UTF-8 one.
bool IsLetter(wchar_t ch) {
    // Created once, at the first call, and kept for the life of the process. If the UTF-8 locale
    // is not available, the "C" locale takes its place.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return iswalpha_l(static_cast<wint_t>(ch), locale) != 0;
}

// Upper case only, even when the match ignores case, because Accepts passes the character
// unfolded: "x" fails where "X" passes.
bool IsRomanNumeral(wchar_t ch) {
    return std::wstring_view(L"IVXLCDM").find(ch) != std::wstring_view::npos;
}

// Lower-cases as platform::text::ToLower does, without a call for the ASCII that most text is.
inline wchar_t Fold(wchar_t ch) {
    // For example, "Q" (0x51) plus 0x20 gives "q" (0x71). The shortcut must agree with ToLower,
    // which the constructor applies to literals.
    if (ch < 0x80)
        return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + (L'a' - L'A')) : ch;
    return platform::text::ToLower(ch);
}

struct Reader {
    std::wstring_view rest;

    bool AtEnd() const { return rest.empty(); }
    bool StartsWith(std::wstring_view text) const { return rest.starts_with(text); }
    // Needs a non-empty rest; callers test AtEnd or StartsWith first.
    wchar_t Take() {
        const wchar_t ch = rest.front();
        rest.remove_prefix(1);
        return ch;
    }
};

} // namespace

// "a*b?*c" gives the head "a", one middle "b?" and the tail "c".
WildcardPattern::WildcardPattern(std::wstring_view pattern, bool exact) : m_exact(exact) {
    Reader reader{pattern};
    Segment current;
    auto literal = [&](wchar_t ch) {
        current.push_back({Kind::Literal, exact ? ch : platform::text::ToLower(ch)});
    };
    auto closeSegment = [&] {
        // The first star closes the head, even an empty one. Later empty segments are dropped, so
        // "**" means the same as "*" and no middle is ever empty.
        if (!m_hasStar)
            m_head = std::move(current);
        else if (!current.empty())
            m_middles.push_back(std::move(current));
        current.clear();
    };
    while (!reader.AtEnd()) {
        if (reader.StartsWith(L"*")) {
            reader.Take();
            // Must come before the flag is set, or the head would be stored as a middle.
            closeSegment();
            m_hasStar = true;
        } else if (reader.StartsWith(L"?")) {
            reader.Take();
            current.push_back({Kind::AnyOne, 0});
        } else if (reader.StartsWith(L"\\A") || reader.StartsWith(L"\\0") || reader.StartsWith(L"\\X")) {
            reader.Take();
            const wchar_t which = reader.Take();
            current.push_back({which == L'A' ? Kind::Letter : which == L'0' ? Kind::Digit : Kind::Roman, 0});
        } else if (reader.StartsWith(L"\\*") || reader.StartsWith(L"\\?") || reader.StartsWith(L"\\\\")) {
            // A single backslash at the pattern's end fits none of these pairs and becomes a
            // literal below.
            reader.Take();
            literal(reader.Take());
        } else {
            literal(reader.Take());
        }
    }
    if (m_hasStar)
        m_tail = std::move(current);
    else
        m_head = std::move(current);
}

bool WildcardPattern::Accepts(const Token& token, wchar_t ch) const {
    switch (token.kind) {
    case Kind::Literal:
        return token.ch == (m_exact ? ch : Fold(ch));
    case Kind::AnyOne:
        return true;
    case Kind::Letter:
        return IsLetter(ch);
    case Kind::Digit:
        return ch >= L'0' && ch <= L'9';
    case Kind::Roman:
        return IsRomanNumeral(ch);
    }
    return false;
}

bool WildcardPattern::MatchesAt(std::wstring_view text, std::size_t pos, const Segment& segment) const {
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (!Accepts(segment[i], text[pos + i]))
            return false;
    }
    return true;
}

std::size_t WildcardPattern::Find(std::wstring_view text, std::size_t from, const Segment& segment) const {
    // Without this test the unsigned subtraction below would wrap around for a segment longer than
    // the text.
    if (segment.size() > text.size())
        return std::wstring_view::npos;
    const std::size_t lastStart = text.size() - segment.size();
    if (segment.empty())
        return from <= lastStart ? from : std::wstring_view::npos;
    const Token& first = segment.front();
    for (std::size_t pos = from; pos <= lastStart; ++pos) {
        if (Accepts(first, text[pos]) && MatchesAt(text, pos, segment))
            return pos;
    }
    return std::wstring_view::npos;
}

bool WildcardPattern::Matches(std::wstring_view subject) const {
    if (!m_hasStar)
        return subject.size() == m_head.size() && MatchesAt(subject, 0, m_head);
    // Keeps head and tail from sharing characters: "ab*ba" must not match "aba", where 3 is less
    // than 2 + 2. It also gives MatchesAt the room it requires.
    if (subject.size() < m_head.size() + m_tail.size())
        return false;
    const std::size_t tailStart = subject.size() - m_tail.size();
    if (!MatchesAt(subject, 0, m_head) || !MatchesAt(subject, tailStart, m_tail))
        return false;
    // Between two stars the leftmost place of each segment leaves the most room for the rest.
    const std::wstring_view between = subject.substr(0, tailStart);
    // Starting after the head and searching only up to the tail keeps the middles off both. With
    // "a*bc*d" and "axbcd" the search covers "axbc" from 1, finds "bc" at 2 and ends at 4.
    std::size_t pos = m_head.size();
    for (const Segment& segment : m_middles) {
        pos = Find(between, pos, segment);
        if (pos == std::wstring_view::npos)
            return false;
        pos += segment.size();
    }
    return true;
}

std::optional<std::wstring> WildcardPattern::ContainedLiteral() const {
    // "*" alone has no middle and "*a*b*" has two, so neither qualifies.
    if (!m_hasStar || !m_head.empty() || !m_tail.empty() || m_middles.size() != 1)
        return std::nullopt;
    std::wstring text;
    for (const Token& token : m_middles.front()) {
        if (token.kind != Kind::Literal)
            return std::nullopt;
        text.push_back(token.ch);
    }
    return text;
}

} // namespace engine

BOOL WildcardMatch(LPCWSTR subject, LPCWSTR pattern, BOOL exact) {
    // Tested first because a string view cannot be made from a null pointer. The pattern is parsed
    // anew on each call; for many subjects, keep one WildcardPattern.
    if (subject == nullptr || pattern == nullptr)
        return FALSE;
    return engine::WildcardPattern(pattern, exact != FALSE).Matches(subject) ? TRUE : FALSE;
}
