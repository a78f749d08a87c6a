/*
 * Finds the first place in a byte string where each byte belongs to the set at the same position
 * of the needle. The constructor picks two needle positions as probes and lists the bytes they
 * accept. With SSE2, Find tests both probes for sixteen starts at a time and has MatchesAt verify
 * the survivors. FindOneByOne takes the remaining starts, and all of them when a probe accepts too
 * many bytes or SSE2 is absent.
 */
#include "engine/ByteSetSearcher.h"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

std::vector<unsigned char> Members(const ByteSetSearcher::ByteSet& set) {
    std::vector<unsigned char> bytes;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (set.test(byte))
            bytes.push_back(static_cast<unsigned char>(byte));
    }
    return bytes;
}

#if defined(__SSE2__)
// Sets of more bytes than this are tested one start at a time.
constexpr std::size_t kMostProbedBytes = 8;

// A probed place's bytes, each in every lane.
struct Splat {
    // Takes at most kMostProbedBytes bytes, or members would overflow; Find checks this first.
    explicit Splat(const std::vector<unsigned char>& bytes) : count(bytes.size()) {
        for (std::size_t i = 0; i < count; ++i)
            members[i] = _mm_set1_epi8(static_cast<char>(bytes[i]));
    }
    // The lanes of sixteen bytes that hold any of the members.
    __m128i AnyOf(__m128i bytes) const {
        __m128i hits = _mm_setzero_si128();
        for (std::size_t i = 0; i < count; ++i)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, members[i]));
        return hits;
    }

    std::size_t count;
    __m128i members[kMostProbedBytes];
};
#endif

} // namespace

// The needle must not be empty, or size() - 1 wraps around. Probes move inward past sets that
// accept a zero byte: with four sets where only positions 1 and 3 accept zero, the last probe
// steps back from 3 to 2. If every set accepts zero, both probes meet at the last position.
ByteSetSearcher::ByteSetSearcher(std::vector<ByteSet> needle) : m_needle(std::move(needle)) {
    const auto holdsZero = [](const ByteSet& set) { return set.test(0); };
    m_lastProbe = m_needle.size() - 1;
    while (m_firstProbe < m_lastProbe && holdsZero(m_needle[m_firstProbe]))
        ++m_firstProbe;
    while (m_lastProbe > m_firstProbe && holdsZero(m_needle[m_lastProbe]))
        --m_lastProbe;
    m_firstBytes = Members(m_needle[m_firstProbe]);
    m_lastBytes = Members(m_needle[m_lastProbe]);
}

bool ByteSetSearcher::MatchesAt(const unsigned char* at) const {
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (!m_needle[i][at[i]])
            return false;
    }
    return true;
}

std::size_t ByteSetSearcher::Find(std::string_view haystack, std::size_t from) const {
    const std::size_t n = m_needle.size();
    // The size test comes first, as the subtraction would wrap for a haystack shorter than the
    // needle.
    if (haystack.size() < n || from > haystack.size() - n)
        return std::string_view::npos;
    const auto* data = reinterpret_cast<const unsigned char*>(haystack.data());
    const std::size_t lastStart = haystack.size() - n;
    std::size_t pos = from;
#if defined(__SSE2__)
    if (m_firstBytes.size() > kMostProbedBytes || m_lastBytes.size() > kMostProbedBytes)
        return FindOneByOne(data, pos, lastStart);
    const Splat firstWanted(m_firstBytes);
    const Splat lastWanted(m_lastBytes);
    // Runs only while all sixteen starts are valid, so neither load passes the haystack's end. For
    // 20 bytes and a needle of 4, lastStart is 16: one block covers starts 0 to 15, and start 16
    // is left to FindOneByOne.
    for (; pos + 16 <= lastStart + 1; pos += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos + m_firstProbe));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos + m_lastProbe));
        const __m128i hits = _mm_and_si128(firstWanted.AnyOf(atFirst), lastWanted.AnyOf(atLast));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        while (mask != 0) {
            // The lowest set bit is the earliest start, so the first match verified is the
            // leftmost. A mask of binary 10100 tries pos + 2, then pos + 4.
            const std::size_t candidate = pos + static_cast<std::size_t>(__builtin_ctz(mask));
            if (MatchesAt(data + candidate))
                return candidate;
            mask &= mask - 1;
        }
    }
#endif
    return FindOneByOne(data, pos, lastStart);
}

// A from beyond lastStart gives npos, as happens when the blocks have covered every start.
std::size_t ByteSetSearcher::FindOneByOne(const unsigned char* data, std::size_t from, std::size_t lastStart) const {
    for (std::size_t pos = from; pos <= lastStart; ++pos) {
        if (MatchesAt(data + pos))
            return pos;
    }
    return std::string_view::npos;
}

} // namespace engine
