#pragma once
// Search of raw bytes for a needle each of whose bytes may be any of a set, at memory speed: the
// text finder's first look for a pattern's literal part in a file, whatever its encoding and the
// cases of its letters (the set at each place holds that byte of every encoding taken).
//
// Two places of the needle are tested for sixteen starts at once, the first and the last whose
// set holds no zero byte (UTF-16 text has a zero in every other byte), so that few candidates
// are left to test in full.

#include <bitset>
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class ByteSetSearcher {
public:
    using ByteSet = std::bitset<256>;

    // needle: not empty.
    explicit ByteSetSearcher(std::vector<ByteSet> needle);

    // The first position at or after from where haystack holds the needle; npos when none.
    std::size_t Find(std::string_view haystack, std::size_t from) const;
    std::size_t Length() const { return m_needle.size(); }

private:
    bool MatchesAt(const unsigned char* at) const;
    std::size_t FindOneByOne(const unsigned char* data, std::size_t from, std::size_t lastStart) const;

    std::vector<ByteSet> m_needle;
    std::size_t m_firstProbe = 0;
    std::size_t m_lastProbe = 0;
    // The bytes of the two probed places' sets.
    std::vector<unsigned char> m_firstBytes;
    std::vector<unsigned char> m_lastBytes;
};

} // namespace engine
