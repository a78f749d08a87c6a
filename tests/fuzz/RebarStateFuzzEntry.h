#pragma once
// The rebar band layout's fuzzing entry, shared by the libFuzzer target and the test that replays
// the seed corpus with the normal build.
//
// The input holds both stored values: a 16-bit little-endian length, that many bytes of "RBI", and
// the rest as "IDs". A layout that loads has one record per id and stores again into values that
// load to the same layout; a violation aborts, which the fuzzer reports as a crash.

#include "ui/frames/RebarBandStateForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace rebarstatefuzz {

inline void Require(bool bHeld) {
    if (!bHeld)
        std::abort();
}

// True when the bytes are a layout.
inline bool LoadRebarValues(const std::uint8_t* data, std::size_t size) {
    using namespace rebarbandstate;
    if (size < 2)
        return false;
    const std::size_t nRbi = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8;
    if (nRbi > size - 2)
        return false;
    const std::span<const BYTE> rbi(data + 2, nRbi);
    const std::span<const BYTE> ids(data + 2 + nRbi, size - 2 - nRbi);
    const std::optional<SavedBands> saved = LoadBands(rbi, ids);
    if (!saved)
        return false;
    Require(saved->bands.size() == saved->ids.size() && rbi.size() == saved->bands.size() * 80);
    for (const REBARBANDINFOW& band : saved->bands)
        Require((band.fMask & ~kStoredMask) == 0 && band.cx <= kMaxExtent);
    const std::vector<BYTE> stored = StoreBands(saved->bands);
    const std::vector<BYTE> storedIds = StoreIds(saved->ids);
    Require(stored.size() == rbi.size() && storedIds.size() == ids.size());
    const std::optional<SavedBands> again = LoadBands(stored, storedIds);
    Require(again.has_value() && StoreBands(again->bands) == stored && again->ids == saved->ids);
    return true;
}

} // namespace rebarstatefuzz
