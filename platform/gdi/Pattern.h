#pragma once
// A brush or pen colour made ready for one destination: pixels in the destination's format,
// tiled from the DC's brush origin in device coordinates, with a mask where a transparent hatch
// leaves the destination alone.

#include "platform/gdi/DeviceContext.h"

#include <optional>
#include <vector>

namespace platform::gdi {

class Pattern {
public:
    static Pattern Solid(PixelFormat format, COLORREF color);
    // A 2x2 checkerboard anchored at the device origin: `even` where x + y is even.
    static Pattern Checker(PixelFormat format, COLORREF even, COLORREF odd);
    // Nothing for a null brush.
    static std::optional<Pattern> FromBrush(const BrushObject& brush, const DeviceContext& dc);

    PixelFormat Format() const { return m_format; }
    bool IsSolid() const { return m_width == 1 && m_height == 1 && m_mask.empty(); }
    bool HasMask() const { return !m_mask.empty(); }

    // The pattern's pixels for the device span [x, x + n) of row y.
    void FillRow(int x, int y, int n, BYTE* out) const;
    // 1 where the span is painted, 0 where it is left alone.
    void MaskRow(int x, int y, int n, BYTE* out) const;

private:
    Pattern(PixelFormat format, int width, int height, Pt origin);
    int Column(int x) const;
    int Line(int y) const;

    PixelFormat m_format;
    int m_width, m_height;
    Pt m_origin;
    std::vector<BYTE> m_pixels;
    std::vector<BYTE> m_mask;
};

// Applies a ternary operation row by row, honouring a pattern's mask. Keeps its scratch rows so
// that a whole blit or fill allocates once.
class RopWriter {
public:
    // pattern may be null when the operation does not read it.
    RopWriter(const Pattern* pattern, BYTE rop, int pixelBytes)
        : m_pattern(pattern), m_rop(rop), m_bpp(pixelBytes) {}
    // dst and src hold n pixels of the destination's format; src may be null when unused.
    void Write(BYTE* dst, const BYTE* src, int x, int y, int n);

private:
    const Pattern* m_pattern;
    BYTE m_rop;
    int m_bpp;
    std::vector<BYTE> m_pat, m_mask, m_scratch;
};

// Applies the ternary operation `rop` with the pattern over `area`, which the caller has
// already clipped to the surface.
void FillArea(Surface& surface, const Region& area, const Pattern& pattern, BYTE rop);

} // namespace platform::gdi
