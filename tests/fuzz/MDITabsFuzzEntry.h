#pragma once
// The MDI client area's saved arrangement's fuzzing entry, shared by the libFuzzer target and the
// test that replays the seed corpus with the normal build.
//
// The input is the stored value "MDITabsState". A load that fails must leave its target as it was;
// a load that succeeds must store again into bytes that load to the same bytes once more. A
// violation aborts, which the fuzzer reports as a crash.

#include "ui/foundation/RegistryForm.h"
#include "ui/frames/MainClientAreaWndStoredForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace mditabsfuzz {

inline void Require(bool bHeld) {
    if (!bHeld)
        std::abort();
}

inline bool Load(std::span<const BYTE> bytes, frames::mditabs::Arrangement& arrangement) {
    return registryform::Load(
        bytes, [&](CArchive& ar) { frames::mditabs::LoadArrangement(ar, arrangement, nullptr); });
}

inline bool Store(const frames::mditabs::Arrangement& arrangement, std::vector<BYTE>& bytes) {
    return registryform::Store([&](CArchive& ar) { frames::mditabs::StoreArrangement(ar, arrangement); },
                               bytes);
}

// True when the bytes are an arrangement.
inline bool LoadArrangementValue(const std::uint8_t* data, std::size_t size) {
    frames::mditabs::Arrangement arrangement;
    arrangement.params.m_style = 5;
    arrangement.resizeMargin = 77;
    if (!Load(std::span<const BYTE>(data, size), arrangement)) {
        Require(arrangement.params.m_style == 5 && arrangement.resizeMargin == 77 &&
                arrangement.groups.empty() && arrangement.windows.empty());
        return false;
    }
    std::vector<BYTE> stored;
    Require(Store(arrangement, stored));
    frames::mditabs::Arrangement again;
    Require(Load(stored, again));
    std::vector<BYTE> storedAgain;
    Require(Store(again, storedAgain) && storedAgain == stored);
    return true;
}

} // namespace mditabsfuzz
