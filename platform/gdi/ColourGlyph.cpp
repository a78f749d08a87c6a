/*
 * Scales a colour bitmap down into a glyph by box averaging. Placement and size are scaled first,
 * then each glyph pixel gets the rounded mean, channel by channel, of the bitmap pixels under it.
 */
#include "platform/gdi/ColourGlyph.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

void TakeColourBitmap(const BYTE* pixels, int width, int rows, int pitch, int left, int top, double scale,
                      Glyph& glyph) {
    glyph.left = static_cast<int>(std::lround(left * scale));
    glyph.top = static_cast<int>(std::lround(top * scale));
    // At least one pixel each way: 3 columns at scale 0.1 round to 0 and become 1.
    glyph.width = std::max(1, static_cast<int>(std::lround(width * scale)));
    glyph.rows = std::max(1, static_cast<int>(std::lround(rows * scale)));
    // Zeroed first, so a bitmap without pixels leaves a transparent glyph.
    glyph.colour.assign(static_cast<std::size_t>(glyph.width) * glyph.rows * 4, 0);
    if (width <= 0 || rows <= 0)
        return;
    // Each glyph pixel covers a box of bitmap pixels; boxes of neighbours meet without a gap.
    auto from = [](int i, int outSize, int inSize) {
        // Widened so the product cannot overflow. Ten columns into four give the bounds 0, 2, 5,
        // 7, 10.
        return static_cast<int>(static_cast<long long>(i) * inSize / outSize);
    };
    for (int y = 0; y < glyph.rows; ++y) {
        // At least one source row per box, so the count divided by below is never zero.
        const int y0 = from(y, glyph.rows, rows), y1 = std::max(y0 + 1, from(y + 1, glyph.rows, rows));
        for (int x = 0; x < glyph.width; ++x) {
            const int x0 = from(x, glyph.width, width),
                      x1 = std::max(x0 + 1, from(x + 1, glyph.width, width));
            unsigned sum[4] = {};
            for (int sy = y0; sy < y1; ++sy) {
                const BYTE* p =
                    pixels + static_cast<std::ptrdiff_t>(sy) * pitch + static_cast<std::ptrdiff_t>(x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
            }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            BYTE* out = &glyph.colour[(static_cast<std::size_t>(y) * glyph.width + x) * 4];
            // Half the count is added to round to nearest: a sum of 7 over 4 pixels gives 2.
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<BYTE>((sum[c] + count / 2) / count);
        }
    }
}

} // namespace platform::gdi
