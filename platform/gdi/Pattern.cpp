/*
 * Turns brushes and colours into small tiles of destination-format pixels and paints them through
 * ternary raster operations. FromBrush takes the DC's colours and brush origin into the tile as it
 * is built, so later changes to the DC do not reach it. FillArea walks a region's rectangles row
 * by row, either writing a solid colour straight in or handing the row to a RopWriter. That
 * fetches pattern pixels with FillRow, combines them through ApplyRop and, for a masked tile,
 * keeps the destination wherever MaskRow gives 0.
 */
#include "platform/gdi/Pattern.h"

#include "platform/gdi/Color.h"
#include "platform/gdi/Rop.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace platform::gdi {

namespace {

constexpr int kHatchSize = 8;

// With y pointing down, x == y falls to the right and x + y == 7 rises. An unknown style has no
// ink, so its cell is all background.
bool HatchBit(ULONG_PTR style, int x, int y) {
    const bool horizontal = y == kHatchSize - 1, vertical = x == kHatchSize - 1;
    const bool forward = x == y, backward = x + y == kHatchSize - 1;
    switch (style) {
    case HS_HORIZONTAL:
        return horizontal;
    case HS_VERTICAL:
        return vertical;
    case HS_FDIAGONAL:
        return forward;
    case HS_BDIAGONAL:
        return backward;
    case HS_CROSS:
        return horizontal || vertical;
    case HS_DIAGCROSS:
        return forward || backward;
    default:
        return false;
    }
}

// A C++ remainder takes the dividend's sign, so a negative one is shifted into [0, m): -3 % 8 is
// -3 and becomes 5.
int Mod(long long v, int m) {
    const long long r = v % m;
    return static_cast<int>(r < 0 ? r + m : r);
}

} // namespace

// The mask starts empty, which means that every pixel is painted.
Pattern::Pattern(PixelFormat format, int width, int height, Pt origin)
    : m_format(format), m_width(width), m_height(height), m_origin(origin),
      m_pixels(static_cast<std::size_t>(width) * height * BytesPerPixel(format)) {}

Pattern Pattern::Solid(PixelFormat format, COLORREF color) {
    Pattern p(format, 1, 1, {});
    WriteColor(p.m_pixels.data(), format, color);
    return p;
}

Pattern Pattern::Checker(PixelFormat format, COLORREF even, COLORREF odd) {
    Pattern p(format, 2, 2, {});
    const int bpp = BytesPerPixel(format);
    // i is y * 2 + x, so 0 and 3 are the cells (0, 0) and (1, 1), where x + y is even.
    for (int i = 0; i < 4; ++i)
        WriteColor(&p.m_pixels[static_cast<std::size_t>(i) * bpp], format, (i == 0 || i == 3) ? even : odd);
    return p;
}

std::optional<Pattern> Pattern::FromBrush(const BrushObject& brush, const DeviceContext& dc) {
    const PixelFormat format = dc.Target().Format();
    const auto& state = dc.state();
    const int bpp = BytesPerPixel(format);
    switch (brush.style) {
    case BS_SOLID:
        return Solid(format, brush.color);
    case BS_HATCHED: {
        Pattern p(format, kHatchSize, kHatchSize, state.brushOrg);
        // Only a transparent background needs a mask; an opaque hatch paints its gaps in the
        // background colour.
        if (state.bkMode == TRANSPARENT)
            p.m_mask.resize(kHatchSize * kHatchSize);
        for (int y = 0; y < kHatchSize; ++y) {
            for (int x = 0; x < kHatchSize; ++x) {
                const bool ink = HatchBit(brush.hatch, x, y);
                const std::size_t i = static_cast<std::size_t>(y) * kHatchSize + x;
                WriteColor(&p.m_pixels[i * bpp], format, ink ? brush.color : state.bkColor);
                if (p.HasMask())
                    p.m_mask[i] = ink;
            }
        }
        return p;
    }
    case BS_PATTERN: {
        if (!brush.pattern)
            return std::nullopt;
        const Surface& src = *brush.pattern;
        Pattern p(format, src.Width(), src.Height(), state.brushOrg);
        for (int y = 0; y < src.Height(); ++y) {
            const BYTE* row = src.Row(y);
            for (int x = 0; x < src.Width(); ++x) {
                BYTE* out = &p.m_pixels[(static_cast<std::size_t>(y) * src.Width() + x) * bpp];
                // A monochrome source has no colours of its own: nonzero pixels take the DC's
                // background colour, zero ones its text colour. In the other direction, only an
                // exact match with the background colour becomes 0xFF.
                if (src.Format() == PixelFormat::Mono)
                    WriteColor(out, format, row[x] ? state.bkColor : state.textColor);
                else if (format == PixelFormat::Mono)
                    *out = ColorFromBgra(row + 4 * x) == state.bkColor ? 0xFF : 0x00;
                else
                    std::memcpy(out, row + 4 * x, 4);
            }
        }
        return p;
    }
    default:
        return std::nullopt;
    }
}

// Widened before subtracting, since a far negative x less a positive origin could overflow an int.
int Pattern::Column(int x) const {
    return Mod(static_cast<long long>(x) - m_origin.x, m_width);
}
int Pattern::Line(int y) const {
    return Mod(static_cast<long long>(y) - m_origin.y, m_height);
}

void Pattern::FillRow(int x, int y, int n, BYTE* out) const {
    const int bpp = BytesPerPixel(m_format);
    if (m_width == 1 && m_height == 1) {
        if (bpp == 1)
            std::memset(out, m_pixels[0], static_cast<std::size_t>(n));
        else {
            // wchar_t is the C library's 32-bit unit here, and wmemset its tuned 32-bit fill.
            static_assert(sizeof(wchar_t) == 4);
            wchar_t pixel;
            std::memcpy(&pixel, m_pixels.data(), 4);
            std::wmemset(reinterpret_cast<wchar_t*>(out), pixel, static_cast<std::size_t>(n));
        }
        return;
    }
    const BYTE* line = &m_pixels[static_cast<std::size_t>(Line(y)) * m_width * bpp];
    // Only the start needs the modulo; after that the column wraps by comparison, so width 8 from
    // column 6 reads 6, 7, 0, 1.
    int column = Column(x);
    for (int i = 0; i < n; ++i) {
        std::memcpy(out + static_cast<std::size_t>(i) * bpp, line + static_cast<std::size_t>(column) * bpp,
                    static_cast<std::size_t>(bpp));
        if (++column == m_width)
            column = 0;
    }
}

// Uses the same Line and Column as FillRow, so mask and pixels stay aligned. Call it only when
// HasMask() holds, as m_mask is empty otherwise.
void Pattern::MaskRow(int x, int y, int n, BYTE* out) const {
    const BYTE* line = &m_mask[static_cast<std::size_t>(Line(y)) * m_width];
    int column = Column(x);
    for (int i = 0; i < n; ++i) {
        out[i] = line[column];
        if (++column == m_width)
            column = 0;
    }
}

void RopWriter::Write(BYTE* dst, const BYTE* src, int x, int y, int n) {
    const std::size_t bytes = static_cast<std::size_t>(n) * m_bpp;
    const BYTE* pat = nullptr;
    if (m_pattern) {
        // A solid colour's row is the same everywhere: build it once, at the widest span.
        if (!m_pattern->IsSolid() || m_pat.size() < bytes) {
            // For a solid colour the buffer only grows: after a 10-pixel span, a 4-pixel one
            // reuses its start and a 20-pixel one refills it.
            m_pat.resize(bytes);
            m_pattern->FillRow(x, y, n, m_pat.data());
        }
        pat = m_pat.data();
    }
    if (!m_pattern || !m_pattern->HasMask()) {
        ApplyRop(dst, src, pat, bytes, m_rop);
        return;
    }
    m_mask.resize(static_cast<std::size_t>(n));
    m_pattern->MaskRow(x, y, n, m_mask.data());
    // ApplyRop works on whole rows, so it runs on a copy and only the masked-in pixels are copied
    // back.
    m_scratch.assign(dst, dst + bytes);
    ApplyRop(m_scratch.data(), src, pat, bytes, m_rop);
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * m_bpp;
        if (m_mask[static_cast<std::size_t>(i)])
            std::memcpy(dst + at, &m_scratch[at], static_cast<std::size_t>(m_bpp));
    }
}

void FillArea(Surface& surface, const Region& area, const Pattern& pattern, BYTE rop) {
    const int bpp = surface.PixelBytes();
    // 0xF0 yields the pattern alone, so the destination need not be read.
    const bool solidCopy = rop == 0xF0 && pattern.IsSolid();
    RopWriter writer(&pattern, rop, bpp);
    // Rectangles are half-open: left 2 and right 5 paint three pixels. No source row is passed, so
    // rop must not depend on one.
    area.ForEachRect([&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            BYTE* dst = surface.Row(y) + static_cast<std::size_t>(left) * bpp;
            if (solidCopy)
                pattern.FillRow(left, y, right - left, dst);
            else
                writer.Write(dst, nullptr, left, y, right - left);
        }
    });
}

} // namespace platform::gdi
