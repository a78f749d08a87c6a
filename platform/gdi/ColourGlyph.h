#pragma once
// Glyphs drawn in their own colours (emoji): a face's colour bitmap, premultiplied B,G,R,A, taken
// into a glyph at the text's size. Colour fonts often hold their bitmaps at one large size only, so
// the bitmap is scaled, each pixel of the glyph the mean of the bitmap's pixels it covers.

#include "platform/gdi/GlyphCache.h"

namespace platform::gdi {

// `pixels` holds `rows` rows of `width` pixels, `pitch` bytes apart; `left` and `top` place the
// bitmap at its own size, as FreeType does, and `scale` (at most 1) is the text's size over that.
void TakeColourBitmap(const BYTE* pixels, int width, int rows, int pitch, int left, int top, double scale,
                      Glyph& glyph);

} // namespace platform::gdi
