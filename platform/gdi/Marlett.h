#pragma once
// The window-decoration symbols the program draws from the classic symbol face, made from our
// own shapes: a character cell of `size` pixels square, its glyph rendered as grey coverage.

#include "platform/gdi/GlyphCache.h"

namespace platform::gdi {

// The glyph for a symbol character; an empty glyph of the cell's width for characters without one
// and for cells larger than kMaxGlyphSize.
Glyph RenderSymbol(char32_t ch, int size);

} // namespace platform::gdi
