#pragma once
// Finds where one segment of a wildcard pattern (the characters between two stars) first lies in
// a file's bytes, in the file's encoding, without decoding the text around it. Its longest run of
// literal characters is looked for first as bytes, every case and every character that
// lower-cases the same way at once; only the few bytes around a place found are decoded and the
// segment matched there as the whole text's matcher would. The answer is that matcher's, to the
// character.
//
// The segment's other runs of literal characters are looked for as bytes around each place
// found, so that the many places where the longest run alone lies are passed over undecoded.
//
// A run's characters with an encoding of another length than the usual one (the Kelvin sign
// for "k") cannot be in the byte search: where one of those appears, the bytes are decoded and
// matched whole.

#include "engine/ByteSetSearcher.h"
#include "engine/EncodedCharacters.h"
#include "engine/WildcardMatch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SegmentSearch {
public:
    // Nothing when the segment has no literal character. pattern and segment must outlive the
    // search.
    static std::optional<SegmentSearch> Make(const WildcardPattern& pattern,
                                             const WildcardPattern::Segment& segment, Encoding encoding);

    struct Outcome {
        bool found;
        // Found: where the first match ends. Otherwise, with more bytes to come, the first place
        // (a character's start) where a match may still begin.
        std::size_t at;
    };
    // Looks for the segment's first match beginning at or after from, where a character starts;
    // last says the bytes end the file. scratch is working space.
    Outcome Find(std::string_view bytes, std::size_t from, bool last, DecodedPiece& scratch) const;

private:
    SegmentSearch(const WildcardPattern& pattern, const WildcardPattern::Segment& segment, Encoding encoding,
                  ByteSetSearcher run, std::vector<ByteSetSearcher> otherRuns, std::size_t runBytes,
                  std::size_t runMostBytes, std::size_t before, std::size_t after,
                  std::vector<std::string> unusual);

    // Matches the decoded text of the bytes from from on, as far as whole characters go.
    Outcome FindDecoded(std::string_view bytes, std::size_t from, bool last, DecodedPiece& scratch) const;
    // Matches the decoded text of bytes[start, end).
    std::optional<std::size_t> MatchIn(std::string_view bytes, std::size_t start, std::size_t end,
                                       DecodedPiece& scratch) const;

    const WildcardPattern* m_pattern;
    const WildcardPattern::Segment* m_segment;
    Encoding m_encoding;
    ByteSetSearcher m_run; // the longest run of literal characters
    std::vector<ByteSetSearcher> m_otherRuns;
    std::size_t m_runBytes;     // in the usual encodings
    std::size_t m_runMostBytes; // in the longest ones
    // The segment's characters before and after the run.
    std::size_t m_before;
    std::size_t m_after;
    // The encodings of the runs' characters that the byte search cannot see.
    std::vector<std::string> m_unusual;
};

} // namespace engine
