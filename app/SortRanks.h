#pragma once
// The order of many texts, compared character by character without regard to case, as one number
// a text: a text that sorts before another gets a lower rank, equal texts the same one. A list
// sorting 200,000 rows by name then compares two numbers for each pair instead of two texts spread
// over memory, each a cache miss. The ranks come from sorting slices of 16 bytes of the lowered
// texts, going deeper only among texts whose slices so far are the same.

#include <cstdint>
#include <string_view>
#include <vector>

namespace sortranks {

// Ranks from 0, one for each text, in the texts' order.
std::vector<std::uint32_t> Rank(const std::vector<std::wstring_view>& texts);

} // namespace sortranks
