#pragma once
// The stored form of a rebar's bands: "RBI", one 80-byte record per band in band order (the band
// structure's twenty 32-bit fields as 32-bit systems lay them out), and "IDs", the 32-bit control
// id of each band's child window in the same order.
//
// A value is taken only whole: the ids come four bytes each, "RBI" holds exactly one record per id,
// every record says it is 80 bytes long, names no field but those saved (never a text or a child
// window, whose stored pointers mean nothing) and keeps its sizes within what a screen can show.
// Anything else is damage and loads nothing.
//
// Depends only on the platform's base layer and the rebar's declarations, so the fuzz target can link
// it alone.

#include "platform/base/WinTypes.h"
#include "platform/controls/CommCtrl.h"

#include <optional>
#include <span>
#include <vector>

namespace rebarbandstate {

// The fields read from a band to save it, and those a saved record may name: the same without the
// child window.
constexpr UINT kReadMask =
    RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;
constexpr UINT kStoredMask = kReadMask & ~RBBIM_CHILD;
// The largest size a record may hold.
constexpr UINT kMaxExtent = 0x7FFF;

struct SavedBands {
    std::vector<REBARBANDINFOW> bands; // cbSize for this system, fMask within kStoredMask
    std::vector<UINT> ids;
};

// "RBI" for the bands, read with kReadMask: the child window is left out of each record.
std::vector<BYTE> StoreBands(const std::vector<REBARBANDINFOW>& bands);
std::vector<BYTE> StoreIds(const std::vector<UINT>& ids);

// The two values, checked whole; nothing when either is damaged.
std::optional<SavedBands> LoadBands(std::span<const BYTE> rbi, std::span<const BYTE> ids);

} // namespace rebarbandstate
