#include "engine/SegmentSearch.h"

#include "engine/CaseVariants.h"

#include <algorithm>
#include <map>
#include <utility>

namespace engine {

namespace {

// No character takes more bytes than this, in UTF-8 or UTF-16.
constexpr std::size_t kMostCharacterBytes = 4;

// A literal of the pattern as the byte search sees it: at each of its bytes the set of bytes
// its usual encodings have there, and the encodings of another length.
struct LiteralBytes {
    std::vector<ByteSetSearcher::ByteSet> sets;
    std::vector<std::string> unusual;
    std::size_t longest = 0; // the most bytes of any of its encodings
};

LiteralBytes BytesOf(wchar_t literal, Encoding encoding) {
    std::map<std::size_t, std::vector<std::string>> byLength;
    for (wchar_t ch : CharactersLoweringTo(literal)) {
        std::string bytes = EncodeCharacter(ch, encoding);
        if (!bytes.empty())
            byLength[bytes.size()].push_back(std::move(bytes));
    }
    LiteralBytes literalBytes;
    if (byLength.empty()) {
        // Nothing lower-cases into it: it matches nowhere, and neither does an empty set.
        literalBytes.sets.resize(1);
        return literalBytes;
    }
    // The length most of them have, the shorter of two as common.
    const auto usual = std::max_element(byLength.begin(), byLength.end(), [](const auto& a, const auto& b) {
        return a.second.size() < b.second.size();
    });
    literalBytes.sets.resize(usual->first);
    for (const std::string& bytes : usual->second) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            literalBytes.sets[i].set(static_cast<unsigned char>(bytes[i]));
    }
    for (auto& [length, encodings] : byLength) {
        if (length != usual->first)
            literalBytes.unusual.insert(literalBytes.unusual.end(), encodings.begin(), encodings.end());
    }
    literalBytes.longest = byLength.rbegin()->first;
    return literalBytes;
}

} // namespace

std::optional<SegmentSearch> SegmentSearch::Make(const WildcardPattern& pattern,
                                                 const WildcardPattern::Segment& segment, Encoding encoding) {
    std::vector<LiteralBytes> literals(segment.size());
    // The run of literals with the most bytes: the fewer places that hold all of them.
    std::size_t bestBegin = 0;
    std::size_t bestEnd = 0;
    std::size_t bestBytes = 0;
    std::size_t runBegin = 0;
    std::size_t runBytes = 0;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i].kind != WildcardPattern::Kind::Literal) {
            runBegin = i + 1;
            runBytes = 0;
            continue;
        }
        literals[i] = BytesOf(segment[i].ch, encoding);
        runBytes += literals[i].sets.size();
        if (runBytes > bestBytes) {
            bestBegin = runBegin;
            bestEnd = i + 1;
            bestBytes = runBytes;
        }
    }
    if (bestBytes == 0)
        return std::nullopt;
    // Every run's characters written in an unusual way are looked for, the other runs' too: those
    // are looked for as bytes around each place the longest is found.
    std::vector<std::string> unusual;
    const auto runAt = [&](std::size_t begin, std::size_t end) {
        std::vector<ByteSetSearcher::ByteSet> needle;
        for (std::size_t i = begin; i < end; ++i) {
            needle.insert(needle.end(), literals[i].sets.begin(), literals[i].sets.end());
            unusual.insert(unusual.end(), literals[i].unusual.begin(), literals[i].unusual.end());
        }
        return ByteSetSearcher(std::move(needle));
    };
    ByteSetSearcher best = runAt(bestBegin, bestEnd);
    std::vector<ByteSetSearcher> others;
    for (std::size_t begin = 0; begin < segment.size();) {
        std::size_t end = begin;
        while (end < segment.size() && segment[end].kind == WildcardPattern::Kind::Literal)
            ++end;
        if (end > begin && begin != bestBegin)
            others.push_back(runAt(begin, end));
        begin = end + 1;
    }
    std::size_t mostBytes = 0;
    for (std::size_t i = bestBegin; i < bestEnd; ++i)
        mostBytes += std::max(literals[i].longest, literals[i].sets.size());
    std::sort(unusual.begin(), unusual.end());
    unusual.erase(std::unique(unusual.begin(), unusual.end()), unusual.end());
    return SegmentSearch(pattern, segment, encoding, std::move(best), std::move(others), bestBytes, mostBytes,
                         bestBegin, segment.size() - bestEnd, std::move(unusual));
}

SegmentSearch::SegmentSearch(const WildcardPattern& pattern, const WildcardPattern::Segment& segment,
                             Encoding encoding, ByteSetSearcher run, std::vector<ByteSetSearcher> otherRuns,
                             std::size_t runBytes, std::size_t runMostBytes, std::size_t before,
                             std::size_t after, std::vector<std::string> unusual)
    : m_pattern(&pattern), m_segment(&segment), m_encoding(encoding), m_run(std::move(run)),
      m_otherRuns(std::move(otherRuns)), m_runBytes(runBytes), m_runMostBytes(runMostBytes), m_before(before),
      m_after(after), m_unusual(std::move(unusual)) {}

SegmentSearch::Outcome SegmentSearch::Find(std::string_view bytes, std::size_t from, bool last,
                                           DecodedPiece& scratch) const {
    const bool unusualSeen = std::any_of(m_unusual.begin(), m_unusual.end(), [&](const std::string& encoded) {
        return bytes.find(encoded, from) != std::string_view::npos;
    });
    if (unusualSeen)
        return FindDecoded(bytes, from, last, scratch);
    const std::size_t reachBefore = m_before * kMostCharacterBytes;
    for (std::size_t at = m_run.Find(bytes, from); at != std::string_view::npos; at = m_run.Find(bytes, at + 1)) {
        if (m_encoding == Encoding::Utf16Le && at % 2 != 0)
            continue;
        // Wherever the segment lies around this run, it lies within these bytes.
        const std::size_t start =
            CharacterStartAtOrBefore(bytes, at > from + reachBefore ? at - reachBefore : from, from, m_encoding);
        std::size_t end = at + m_runBytes + m_after * kMostCharacterBytes;
        if (end < bytes.size())
            end = CharacterStartAtOrAfter(bytes, end, m_encoding);
        if (end >= bytes.size()) {
            if (!last)
                return {false, start};
            end = bytes.size();
        }
        // Most places where the longest run lies lack the others nearby: those need no decoding.
        const std::string_view around = bytes.substr(start, end - start);
        const bool othersAround = std::all_of(m_otherRuns.begin(), m_otherRuns.end(), [&](const auto& other) {
            return other.Find(around, 0) != std::string_view::npos;
        });
        if (!othersAround)
            continue;
        if (const std::optional<std::size_t> matchEnd = MatchIn(bytes, start, end, scratch))
            return {true, *matchEnd};
    }
    if (last)
        return {false, bytes.size()};
    // A run cut by the end is looked for again with the next bytes, and so is what lies before it;
    // so is one written with an unusual encoding, which the next bytes may show whole.
    const std::size_t keep = m_runMostBytes - 1 + reachBefore;
    return {false, CharacterStartAtOrBefore(bytes, bytes.size() > from + keep ? bytes.size() - keep : from, from,
                                            m_encoding)};
}

SegmentSearch::Outcome SegmentSearch::FindDecoded(std::string_view bytes, std::size_t from, bool last,
                                                  DecodedPiece& scratch) const {
    const std::size_t end =
        last || bytes.size() <= from ? bytes.size()
                                     : CharacterStartAtOrBefore(bytes, bytes.size() - 1, from, m_encoding);
    if (const std::optional<std::size_t> matchEnd = MatchIn(bytes, from, end, scratch))
        return {true, *matchEnd};
    if (last)
        return {false, bytes.size()};
    // The last characters may begin a match that the next bytes finish.
    const std::size_t characters = scratch.text.size();
    const std::size_t kept = std::min(characters, m_segment->size() - 1);
    return {false, from + scratch.starts[characters - kept]};
}

std::optional<std::size_t> SegmentSearch::MatchIn(std::string_view bytes, std::size_t start, std::size_t end,
                                                  DecodedPiece& scratch) const {
    DecodePiece(bytes.substr(start, end - start), m_encoding, scratch);
    const std::size_t found = m_pattern->Find(scratch.text, 0, *m_segment);
    if (found == std::wstring::npos)
        return std::nullopt;
    return start + scratch.starts[found + m_segment->size()];
}

} // namespace engine
