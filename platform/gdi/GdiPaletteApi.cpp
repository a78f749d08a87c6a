// Palettes: entries kept for whoever asks, on a raster that draws every colour as it is.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/StandardPalettes.h"

#include <algorithm>
#include <cstring>

using namespace platform::gdi;

namespace {

constexpr WORD kPaletteVersion = 0x300;

// Copies entries [start, start + count) that exist; with no buffer, answers how many there are.
UINT CopyEntries(const std::vector<PALETTEENTRY>& from, UINT start, UINT count, LPPALETTEENTRY to) {
    if (!to)
        return static_cast<UINT>(from.size());
    if (start >= from.size())
        return 0;
    // The check above keeps this subtraction from wrapping round. With 20 entries, a start of 16
    // and a count of 10, the 4 that remain are copied.
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(from.size()) - start);
    std::memcpy(to, from.data() + start, copied * sizeof(PALETTEENTRY));
    return copied;
}

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != kPaletteVersion || palette->palNumEntries == 0)
        return nullptr;
    // LOGPALETTE declares one entry but is followed by the others in memory, so the caller's block
    // must really hold palNumEntries of them.
    std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return AddObject<HPALETTE>(std::make_unique<PaletteObject>(std::move(entries)));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
    PaletteObject* found = PaletteFrom(palette);
    return found ? CopyEntries(found->entries, start, count, entries) : 0;
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries) {
    // The DC only has to be valid; the entries are the same for all of them.
    return DcFrom(dc) ? CopyEntries(SystemPaletteEntries(), start, count, entries) : 0;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
    DeviceContext* target = DcFrom(dc);
    // The palette type is checked first because Select also takes other kinds of object. The
    // background flag is ignored.
    if (!target || !PaletteFrom(palette))
        return nullptr;
    return static_cast<HPALETTE>(target->Select(palette));
}

UINT RealizePalette(HDC dc) {
    // Zero says that no entries were remapped, which is the normal result here.
    return DcFrom(dc) ? 0 : GDI_ERROR;
}
