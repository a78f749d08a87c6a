#include "app/SortRanks.h"

#include "platform/base/TextCodec.h"
#include "platform/controls/ListViewHugePages.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

namespace sortranks {
namespace {

// Two words of a text's bytes at a time: a slice long enough that most names differ within their
// first, so that few texts are read a second time, each then a reach into memory far from the last.
constexpr std::size_t kWord = sizeof(std::uint64_t);
constexpr std::size_t kSlice = 2 * kWord;

// Every text lowered, its characters' code points as UTF-8 one after another: the bytes compare as
// the code points do, and a text of plain letters takes one byte a character. Characters past the
// 21 bits that four bytes hold (which no file name has) all count as the last of them.
struct LoweredTexts {
    std::string bytes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans; // start and length, by text

    explicit LoweredTexts(const std::vector<std::wstring_view>& texts) {
        spans.reserve(texts.size());
        platform::controls::AdviseHugePages(spans.data(), texts.size() * sizeof(spans[0]));
        std::size_t nChars = 0;
        for (const std::wstring_view text : texts)
            nChars += text.size();
        bytes.reserve(nChars);
        platform::controls::AdviseHugePages(bytes.data(), nChars);
        for (const std::wstring_view text : texts) {
            const auto start = static_cast<std::uint32_t>(bytes.size());
            for (const wchar_t ch : text) {
                const auto code = static_cast<std::uint32_t>(ch);
                // Plain letters are lowered here, since names are mostly made of them.
                if (code < 0x80)
                    bytes += static_cast<char>(code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code);
                else
                    Append(std::min<std::uint32_t>(static_cast<std::uint32_t>(platform::text::ToLower(ch)),
                                                   0x1FFFFF));
            }
            spans.emplace_back(start, static_cast<std::uint32_t>(bytes.size()) - start);
        }
    }

    void Append(std::uint32_t code) {
        if (code < 0x80) {
            bytes += static_cast<char>(code);
            return;
        }
        const int nTrailing = code < 0x800 ? 1 : (code < 0x10000 ? 2 : 3);
        constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
        bytes += static_cast<char>(kLead[nTrailing] | code >> (6 * nTrailing));
        for (int i = nTrailing - 1; i >= 0; --i)
            bytes += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
    }
};

// A text at one depth: the slice of its bytes there as two words, big-endian and padded with
// zeros, and how many of its bytes remain from there, counted up to one more than a slice holds.
struct Entry {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t remaining;
    std::uint32_t text;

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

void Load(Entry& entry, const LoweredTexts& texts, std::size_t depth) {
    // Named apart rather than bound as a pair: clang lets no lambda capture a structured binding.
    const std::size_t start = texts.spans[entry.text].first;
    const std::size_t remaining = texts.spans[entry.text].second - depth;
    entry.remaining = static_cast<std::uint32_t>(std::min(remaining, kSlice + 1));
    const auto word = [&](std::size_t from) {
        std::uint64_t value = 0;
        for (std::size_t i = from; i < from + kWord; ++i)
            value = value << 8 |
                    (i < remaining ? static_cast<unsigned char>(texts.bytes[start + depth + i]) : 0U);
        return value;
    };
    entry.high = word(0);
    entry.low = word(kWord);
}

// Sorts the entries, whose texts are the same up to depth, and ranks them from `next` on.
void RankFrom(std::span<Entry> entries, const LoweredTexts& texts, std::size_t depth,
              std::vector<std::uint32_t>& ranks, std::uint32_t& next) {
    for (Entry& entry : entries)
        Load(entry, texts, depth);
    std::sort(entries.begin(), entries.end());
    for (auto run = entries.begin(); run != entries.end();) {
        const auto end = std::find_if(run, entries.end(), [&](const Entry& e) { return !e.SameAs(*run); });
        if (end - run > 1 && run->remaining > kSlice) {
            RankFrom({run, end}, texts, depth + kSlice, ranks, next);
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

std::vector<std::uint32_t> Rank(const std::vector<std::wstring_view>& texts) {
    const LoweredTexts lowered(texts);
    std::vector<Entry> entries = platform::controls::LargeVector<Entry>(texts.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].text = static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> ranks = platform::controls::LargeVector<std::uint32_t>(texts.size());
    std::uint32_t next = 0;
    RankFrom(entries, lowered, 0, ranks, next);
    return ranks;
}

} // namespace sortranks
