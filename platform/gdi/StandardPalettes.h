#pragma once
// The fixed colour tables of the indexed formats GetDIBits writes: the 16 VGA colours for 4 bits,
// the 256-colour halftone palette for 8, and the way a true colour finds its entry; and the
// palettes an 8-bit display offers.

#include "platform/gdi/GdiTypes.h"

#include <span>
#include <vector>

namespace platform::gdi {

std::span<const RGBQUAD, 16> VgaPalette();
// The 20 static system colours (10 at each end) round a 6x6x6 colour cube and a grey ramp.
std::span<const RGBQUAD, 256> HalftonePalette();
// The index of the entry nearest to `color` (squared distance in RGB); the first of equals wins.
BYTE NearestIndex(std::span<const RGBQUAD> palette, COLORREF color);

// The system palette of an 8-bit display, which is the halftone palette, and the default palette:
// the 20 static colours at its two ends.
std::vector<PALETTEENTRY> SystemPaletteEntries();
std::vector<PALETTEENTRY> DefaultPaletteEntries();

} // namespace platform::gdi
