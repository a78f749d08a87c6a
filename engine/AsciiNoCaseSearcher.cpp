#include "engine/AsciiNoCaseSearcher.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr char FoldAscii(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + ('a' - 'A')) : ch;
}

constexpr bool IsAsciiLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// Or-ing 0x20 into a byte maps both cases of a letter to the lower one and nothing else onto it,
// so one comparison tests a letter in either case; other bytes must compare unchanged.
constexpr char CaseBit(char ch) {
    return IsAsciiLetter(ch) ? 0x20 : 0;
}

constexpr FoldingToAscii kFoldingToAscii[] = {{L'\u0130', 'i'}, {L'\u212A', 'k'}};

} // namespace

std::span<const FoldingToAscii> CharactersFoldingToAscii() {
    return kFoldingToAscii;
}

AsciiNoCaseSearcher::AsciiNoCaseSearcher(std::string_view needle) : m_needle(needle) {
    for (char& ch : m_needle)
        ch = FoldAscii(ch);
}

bool AsciiNoCaseSearcher::MatchesAt(const char* at) const {
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (FoldAscii(at[i]) != m_needle[i])
            return false;
    }
    return true;
}

std::size_t AsciiNoCaseSearcher::Find(std::string_view haystack) const {
    const std::size_t n = m_needle.size();
    if (haystack.size() < n)
        return std::string_view::npos;
    const char* data = haystack.data();
    const std::size_t lastStart = haystack.size() - n;
    const char first = m_needle.front();
    const char last = m_needle.back();
    std::size_t pos = 0;
#if defined(__SSE2__)
    // Candidates must show the needle's first byte at their start and its last byte n - 1 further
    // on; testing both at once for 16 starts leaves few candidates to verify in full.
    const __m128i firstWanted = _mm_set1_epi8(first);
    const __m128i lastWanted = _mm_set1_epi8(last);
    const __m128i firstBit = _mm_set1_epi8(CaseBit(first));
    const __m128i lastBit = _mm_set1_epi8(CaseBit(last));
    for (; pos + 16 <= lastStart + 1; pos += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos + n - 1));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(atFirst, firstBit), firstWanted),
                                           _mm_cmpeq_epi8(_mm_or_si128(atLast, lastBit), lastWanted));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        while (mask != 0) {
            const std::size_t candidate = pos + static_cast<std::size_t>(__builtin_ctz(mask));
            if (MatchesAt(data + candidate))
                return candidate;
            mask &= mask - 1;
        }
    }
#endif
    for (; pos <= lastStart; ++pos) {
        if (FoldAscii(data[pos]) == first && MatchesAt(data + pos))
            return pos;
    }
    return std::string_view::npos;
}

} // namespace engine
