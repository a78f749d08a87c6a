#pragma once
// The order of many texts, compared character by character without regard to case, as one number
// a text: a text that sorts before another gets a lower rank, equal texts the same one. A list
// sorting 200,000 rows by name then compares two numbers for each pair instead of two texts spread
// over memory, each a cache miss. The ranks come from sorting slices of 16 bytes of the lowered
// texts, going deeper only among texts whose slices so far are the same.

#include "platform/controls/ListViewHugePages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace sortranks {

// The text of each number below the count of texts; it stays where it is while the ranks are
// made, and is asked for again for a text that shares its first characters with another.
using TextOf = std::function<std::wstring_view(std::size_t)>;

// Ranks from 0, one for each of `count` texts, in the texts' order; a list sorts by them as they
// are.
platform::controls::LargeVector<std::uint64_t> Rank(std::size_t count, const TextOf& text);

} // namespace sortranks
