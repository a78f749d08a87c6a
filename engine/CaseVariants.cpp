/*
 * Turns the one-way lower-case mapping around: the first lookup builds a sorted table of pairs,
 * which later lookups only binary-search.
 */
#include "engine/CaseVariants.h"

#include "platform/base/TextCodec.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr wchar_t kLastCharacter = 0x10FFFF;

// Every character that lower-cases into another, as (lower case, character), sorted: a few
// thousand pairs, made by asking each character once.
const std::vector<std::pair<wchar_t, wchar_t>>& LoweredPairs() {
    // Threads that arrive during the first call wait until the table is built; afterwards it is
    // only read, so lookups need no lock.
    static const std::vector<std::pair<wchar_t, wchar_t>> pairs = [] {
        std::vector<std::pair<wchar_t, wchar_t>> made;
        for (wchar_t ch = 0; ch <= kLastCharacter; ++ch) {
            const wchar_t lower = platform::text::ToLower(ch);
            if (lower != ch)
                made.emplace_back(lower, ch);
        }
        std::sort(made.begin(), made.end());
        return made;
    }();
    return pairs;
}

} // namespace

std::vector<wchar_t> CharactersLoweringTo(wchar_t lower) {
    std::vector<wchar_t> characters;
    // The table omits characters that are their own lower case, so adding one here makes no
    // duplicate.
    if (platform::text::ToLower(lower) == lower)
        characters.push_back(lower);
    const auto& pairs = LoweredPairs();
    // Paired with zero, the lowest second value, the search lands on the first pair for lower.
    const auto first = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(lower, wchar_t{0}));
    for (auto pair = first; pair != pairs.end() && pair->first == lower; ++pair)
        characters.push_back(pair->second);
    // For "k" the list starts 0x6B, 0x4B, 0x212A; sorting puts 0x4B first.
    std::sort(characters.begin(), characters.end());
    return characters;
}

} // namespace engine
