#pragma once
// Source-over blending of B,G,R,A rows, the arithmetic behind AlphaBlend.

#include "platform/base/WinTypes.h"

namespace platform::gdi {

// With perPixelAlpha the source is premultiplied: d = s * k + d * (1 - a * k), k the constant
// alpha and a the source's alpha, all in 0..255 steps rounded to nearest. Without it every byte,
// alpha included, mixes as d = s * k + d * (1 - k).
void BlendRow(BYTE* dst, const BYTE* src, int pixels, BYTE constantAlpha, bool perPixelAlpha);

} // namespace platform::gdi
