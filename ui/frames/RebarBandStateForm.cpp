/*
 * Turns rebar bands and child ids into flat bytes and back, without touching a window or the
 * registry. A band is a record of twenty 32-bit values and an id is one such value, with the
 * lowest byte first. Writing and reading use the same field positions, so a change to one side
 * needs the same change on the other. Loading accepts both blocks whole or returns nothing.
 */
#include "ui/frames/RebarBandStateForm.h"

#include "platform/base/ByteReader.h"

#include <array>

namespace rebarbandstate {

namespace {

constexpr size_t kIdSize = 4;

// Shifting makes the byte order independent of the machine: 0x1234 becomes 34 12 00 00.
void PutU32(std::vector<BYTE>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(value >> shift));
}

// A record's twenty fields in their stored order; pointers and handles are stored as 0, and the
// text, image, colours, background and parameter are never saved.
std::array<std::uint32_t, 20> Fields(const REBARBANDINFOW& band) {
    // The stored size is written instead of sizeof, which differs between 32-bit and 64-bit builds
    // because of the pointers. The child bit leaves the mask because a window handle means nothing
    // in a later run.
    return {REBARBANDINFO_STORED_SIZE,
            band.fMask & ~RBBIM_CHILD,
            band.fStyle,
            band.clrFore,
            band.clrBack,
            0,
            0,
            static_cast<std::uint32_t>(band.iImage),
            0,
            band.cxMinChild,
            band.cyMinChild,
            band.cx,
            0,
            band.wID,
            band.cyChild,
            band.cyMaxChild,
            band.cyIntegral,
            band.cxIdeal,
            0,
            band.cxHeader};
}

std::optional<REBARBANDINFOW> ReadRecord(platform::ByteReader& reader) {
    std::array<std::uint32_t, 20> f{};
    for (std::uint32_t& field : f)
        reader.U32(field);
    // The reads above are checked here in one go. A mask bit outside the stored set would make the
    // rebar use a field that isn't restored, and position 8, the child handle, must be 0 as it was
    // written.
    if (!reader.Ok() || f[0] != REBARBANDINFO_STORED_SIZE || (f[1] & ~kStoredMask) != 0 || f[8] != 0)
        return std::nullopt;
    // Fields not assigned below stay zero, among them the colours and the image number, although
    // the record has places for them.
    REBARBANDINFOW band{};
    band.cbSize = sizeof(REBARBANDINFOW);
    band.fMask = f[1];
    band.fStyle = f[2];
    band.cxMinChild = f[9];
    band.cyMinChild = f[10];
    band.cx = f[11];
    band.wID = f[13];
    band.cyChild = f[14];
    band.cyMaxChild = f[15];
    band.cyIntegral = f[16];
    band.cxIdeal = f[17];
    band.cxHeader = f[19];
    // The unsigned compare also catches a negative size, which reads back as a huge number. The
    // maximum height and the step height are not held to this limit.
    for (const UINT extent :
         {band.cxMinChild, band.cyMinChild, band.cx, band.cyChild, band.cxIdeal, band.cxHeader}) {
        if (extent > kMaxExtent)
            return std::nullopt;
    }
    return band;
}

} // namespace

std::vector<BYTE> StoreBands(const std::vector<REBARBANDINFOW>& bands) {
    std::vector<BYTE> bytes;
    bytes.reserve(bands.size() * REBARBANDINFO_STORED_SIZE);
    for (const REBARBANDINFOW& band : bands) {
        for (const std::uint32_t field : Fields(band))
            PutU32(bytes, field);
    }
    return bytes;
}

// Ids carry no link to their records except position, so they must be passed in the same order as
// the bands.
std::vector<BYTE> StoreIds(const std::vector<UINT>& ids) {
    std::vector<BYTE> bytes;
    bytes.reserve(ids.size() * kIdSize);
    for (const UINT id : ids)
        PutU32(bytes, id);
    return bytes;
}

std::optional<SavedBands> LoadBands(std::span<const BYTE> rbi, std::span<const BYTE> ids) {
    // A length that isn't a multiple of four, such as 10 bytes, means a cut-off id.
    if (ids.size() % kIdSize != 0)
        return std::nullopt;
    const size_t count = ids.size() / kIdSize;
    // Three bands need 12 bytes of ids and exactly three whole records. Two empty blocks pass and
    // give a result with no bands.
    if (rbi.size() / REBARBANDINFO_STORED_SIZE != count || rbi.size() % REBARBANDINFO_STORED_SIZE != 0)
        return std::nullopt;
    SavedBands saved;
    saved.bands.reserve(count);
    saved.ids.reserve(count);
    platform::ByteReader records(rbi);
    platform::ByteReader idReader(ids);
    for (size_t i = 0; i < count; ++i) {
        std::optional<REBARBANDINFOW> band = ReadRecord(records);
        std::uint32_t id = 0;
        // One bad record drops everything read so far, so the caller never gets part of a layout.
        // The two readers advance together, which keeps bands[i] and ids[i] a pair.
        if (!band || !idReader.U32(id))
            return std::nullopt;
        saved.bands.push_back(*band);
        saved.ids.push_back(id);
    }
    return saved;
}

} // namespace rebarbandstate
