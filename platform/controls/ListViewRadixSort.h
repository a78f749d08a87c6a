#pragma once
// A stable sort of many entries by some bits of a key, a digit a pass: the list view's sort of its
// rows by their keys, and the ranks of many texts, which order them by their leading bits before
// comparing those that share them. A pass reads the entries once and writes each to its place,
// where a comparison sort of a million reads each some twenty times.

#include "platform/controls/ListViewHugePages.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <span>
#include <vector>

namespace platform::controls {

// 11 bits a digit: 2,048 counts stay in the nearest cache, and keys below two million take two
// passes.
inline constexpr int kRadixDigitBits = 11;
inline constexpr std::size_t kRadixDigits = std::size_t{1} << kRadixDigitBits;

// Orders the entries by the `bits` bits of their keys that `digit(entry, shift)` reads a digit at a
// time from `shift` up, lowest digit first, each pass keeping the order of the last, so that equal
// keys keep their order. A million rows sorted by ranks below a million take two passes.
template <class Entry, class Digit> void RadixSort(std::span<Entry> entries, int bits, Digit digit) {
    if (bits <= 0) {
        return;
    }
    LargeVector<Entry> spare(entries.size());
    std::span<Entry> from = entries;
    std::span<Entry> to = spare;
    std::vector<std::size_t> starts(kRadixDigits + 1);
    for (int shift = 0; shift < bits; shift += kRadixDigitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const Entry& entry : from) {
            ++starts[digit(entry, shift) + 1];
        }
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const Entry& entry : from) {
            to[starts[digit(entry, shift)]++] = entry;
        }
        std::swap(from, to);
    }
    if (from.data() != entries.data()) {
        std::copy(from.begin(), from.end(), entries.begin());
    }
}

} // namespace platform::controls
