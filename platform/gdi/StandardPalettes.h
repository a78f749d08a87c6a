#pragma once
// The fixed colour tables of the indexed formats GetDIBits writes: the 16 VGA colours for 4 bits,
// the 256-colour halftone palette for 8, and the way a true colour finds its entry.

#include "platform/gdi/GdiTypes.h"

#include <span>

namespace platform::gdi {

std::span<const RGBQUAD, 16> VgaPalette();
// The 20 static system colours (10 at each end) round a 6x6x6 colour cube and a grey ramp.
std::span<const RGBQUAD, 256> HalftonePalette();
// The index of the entry nearest to `color` (squared distance in RGB); the first of equals wins.
BYTE NearestIndex(std::span<const RGBQUAD> palette, COLORREF color);

} // namespace platform::gdi
