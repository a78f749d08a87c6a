#include "app/SortRanks.h"

#include "platform/base/TextCodec.h"
#include "platform/controls/ListViewRadixSort.h"

#include <algorithm>
#include <bit>
#include <span>

namespace sortranks {
namespace {

using platform::controls::LargeVector;

// Two words of a text's bytes at a time: a slice long enough that most names differ within their
// first, so that few texts are read a second time, each then a reach into memory far from the last.
constexpr std::size_t kWord = sizeof(std::uint64_t);
constexpr std::size_t kSlice = 2 * kWord;
// How many texts ahead the first slices ask for a text's characters: the texts lie scattered over
// memory, and each read of one waits for memory unless it was asked for early.
constexpr std::size_t kAhead = 16;
// As many entries as this or more are first put in order by the leading bits of their slices, two
// digits' worth from the first bit in which any two differ; those that share them are compared
// then, a few at a time in the nearest cache.
constexpr std::size_t kRadixFrom = 4096;
constexpr int kLeadingBits = 2 * platform::controls::kRadixDigitBits;

// A text at one depth: the slice of its lowered bytes there as two words, big-endian and padded
// with zeros, how many of its bytes remain from there, counted up to one more than a slice holds,
// and where its next slice begins, so that going deeper reads on from there and never lowers the
// text's start again: a long path shares most of its characters with its neighbours.
struct Entry {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t text;
    std::uint32_t nextChar : 24; // the character the next slice begins in,
    std::uint32_t nextByte : 3;  // past this many of its lowered bytes
    std::uint32_t remaining : 5;

    // A text that ends inside the slice sorts before one whose slice is the same but goes on,
    // whose padding is then its own zero bytes.
    bool operator<(const Entry& other) const {
        if (high != other.high)
            return high < other.high;
        return low != other.low ? low < other.low : remaining < other.remaining;
    }
    bool SameAs(const Entry& other) const {
        return high == other.high && low == other.low && remaining == other.remaining;
    }
};
// A text is ranked by this many of its first characters at most, far more than a path holds.
constexpr std::size_t kMostChars = (std::size_t{1} << 24) - 1;

// A character lowered, its code point as UTF-8 in `bytes`, and the number of them: the bytes
// compare as the code points do, and a plain letter takes one. Characters past the 21 bits that
// four bytes hold (which no file name has) all count as the last of them.
std::size_t LoweredBytes(wchar_t ch, unsigned char (&bytes)[4]) {
    auto code = static_cast<std::uint32_t>(ch);
    // Plain letters are lowered here, since names are mostly made of them.
    if (code < 0x80) {
        bytes[0] = static_cast<unsigned char>(code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code);
        return 1;
    }
    code = std::min<std::uint32_t>(static_cast<std::uint32_t>(platform::text::ToLower(ch)), 0x1FFFFF);
    if (code < 0x80) {
        bytes[0] = static_cast<unsigned char>(code);
        return 1;
    }
    const std::size_t nTrailing = code < 0x800 ? 1 : (code < 0x10000 ? 2 : 3);
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    bytes[0] = static_cast<unsigned char>(kLead[nTrailing] | code >> (6 * nTrailing));
    for (std::size_t i = 1; i <= nTrailing; ++i)
        bytes[i] = static_cast<unsigned char>(0x80 | ((code >> (6 * (nTrailing - i))) & 0x3F));
    return nTrailing + 1;
}

std::uint64_t BigEndianWord(const unsigned char* bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kWord; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The text's next slice of its lowered bytes, from where the last one ended (the first, for an
// entry whose place is at the text's start). The text is lowered as it is read rather than kept
// lowered: a table of every text lowered would be fresh memory as large as the texts, dearer to
// touch than lowering the few texts that share a slice with another as they go deeper.
void Load(Entry& entry, std::wstring_view text) {
    text = text.substr(0, kMostChars);
    unsigned char slice[kSlice] = {};
    std::size_t at = 0;
    std::size_t i = entry.nextChar;
    std::size_t skip = entry.nextByte;
    while (at < kSlice && i < text.size()) {
        unsigned char bytes[4];
        const std::size_t count = LoweredBytes(text[i], bytes);
        std::size_t b = skip;
        for (; b < count && at < kSlice; ++b)
            slice[at++] = bytes[b];
        if (b < count) {
            skip = b; // the slice ends inside this character
            break;
        }
        skip = 0;
        ++i;
    }
    // A full slice counts one more when any byte follows it.
    entry.remaining = static_cast<std::uint32_t>(at + (i < text.size() ? 1 : 0));
    entry.nextChar = static_cast<std::uint32_t>(i);
    entry.nextByte = static_cast<std::uint32_t>(skip);
    entry.high = BigEndianWord(slice);
    entry.low = BigEndianWord(slice + kWord);
}

void Sort(std::span<Entry> entries) {
    if (entries.size() < kRadixFrom) {
        std::sort(entries.begin(), entries.end());
        return;
    }
    std::uint64_t sharedHigh = ~std::uint64_t{0};
    std::uint64_t seenHigh = 0;
    std::uint64_t sharedLow = ~std::uint64_t{0};
    std::uint64_t seenLow = 0;
    for (const Entry& entry : entries) {
        sharedHigh &= entry.high;
        seenHigh |= entry.high;
        sharedLow &= entry.low;
        seenLow |= entry.low;
    }
    // The slice from its first bit that differs among the entries, as one word; the bits before
    // are the same in all.
    const int sameHigh = std::countl_zero(sharedHigh ^ seenHigh);
    const int sameLow = std::countl_zero(sharedLow ^ seenLow);
    const auto leading = [&](const Entry& entry) -> std::uint64_t {
        if (sameHigh == 0)
            return entry.high;
        if (sameHigh < 64)
            return entry.high << sameHigh | entry.low >> (64 - sameHigh);
        return sameLow < 64 ? entry.low << sameLow : 0;
    };
    constexpr int kRest = 64 - kLeadingBits;
    platform::controls::RadixSort(entries, kLeadingBits, [&](const Entry& entry, int shift) {
        return static_cast<std::size_t>(leading(entry) >> (kRest + shift)) &
               (platform::controls::kRadixDigits - 1);
    });
    for (auto run = entries.begin(); run != entries.end();) {
        const std::uint64_t lead = leading(*run) >> kRest;
        const auto end =
            std::find_if(run, entries.end(), [&](const Entry& e) { return leading(e) >> kRest != lead; });
        std::sort(run, end);
        run = end;
    }
}

// Sorts the entries, whose texts are the same up to the slices loaded now, and ranks them from
// `next` on.
void RankFrom(std::span<Entry> entries, const TextOf& text, LargeVector<std::uint64_t>& ranks,
              std::uint64_t& next) {
    Sort(entries);
    for (auto run = entries.begin(); run != entries.end();) {
        const auto end = std::find_if(run, entries.end(), [&](const Entry& e) { return !e.SameAs(*run); });
        if (end - run > 1 && run->remaining > kSlice) {
            for (auto it = run; it != end; ++it)
                Load(*it, text(it->text));
            RankFrom({run, end}, text, ranks, next);
        } else {
            // One text, or texts that ended alike: the same text.
            for (auto it = run; it != end; ++it)
                ranks[it->text] = next;
            ++next;
        }
        run = end;
    }
}

} // namespace

LargeVector<std::uint64_t> Rank(std::size_t count, const TextOf& text) {
    LargeVector<Entry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            __builtin_prefetch(text(i + kAhead).data());
        entries[i].text = static_cast<std::uint32_t>(i);
        entries[i].nextChar = 0;
        entries[i].nextByte = 0;
        Load(entries[i], text(i));
    }
    LargeVector<std::uint64_t> ranks(count);
    std::uint64_t next = 0;
    RankFrom(entries, text, ranks, next);
    return ranks;
}

} // namespace sortranks
