#pragma once
// The saved docking layout's fuzzing entry, shared by the libFuzzer target and the test that replays
// the seed corpus with the normal build.
//
// The input is the stored value "DockingCBAndSliders". A load that fails must leave its target as
// it was; a load that succeeds must store again into bytes that load to the same bytes once more.
// A violation aborts, which the fuzzer reports as a crash.

#include "ui/docking/SavedLayoutStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace docklayoutfuzz {

inline void Require(bool bHeld) {
    if (!bHeld)
        std::abort();
}

// True when the bytes are a layout.
inline bool LoadLayoutValue(const std::uint8_t* data, std::size_t size) {
    using namespace docking::layout;
    SavedLayout layout;
    layout.frames.emplace_back();
    layout.frames[0].barId = 12;
    if (!LoadLayout(std::span<const BYTE>(data, size), layout)) {
        Require(layout.frames.size() == 1 && layout.frames[0].barId == 12 && layout.docked.empty());
        return false;
    }
    ReferencedBarIds(layout);
    std::vector<BYTE> stored;
    Require(StoreLayout(layout, stored));
    SavedLayout again;
    Require(LoadLayout(stored, again));
    std::vector<BYTE> storedAgain;
    Require(StoreLayout(again, storedAgain) && storedAgain == stored);
    return true;
}

} // namespace docklayoutfuzz
