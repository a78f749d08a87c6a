// The blit family: BitBlt, PatBlt, StretchBlt, AlphaBlend and TransparentBlt.

#include "platform/gdi/Blend.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Pattern.h"
#include "platform/gdi/Rop.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

using namespace platform::gdi;

namespace {

constexpr BYTE kSourceCopy = 0xCC; // SRCCOPY's index

// Brings sampled source pixels into the destination's format. Colour to monochrome: the source
// DC's background colour becomes white (1), everything else black (0). Monochrome to colour: 0
// becomes the destination DC's text colour and 1 its background colour.
class SourceConverter {
public:
    SourceConverter(const DeviceContext& dst, const DeviceContext& src)
        : m_from(src.Target().Format()), m_to(dst.Target().Format()), m_sourceBk(src.state().bkColor),
          m_zero(PixelFromColor(dst.state().textColor)), m_one(PixelFromColor(dst.state().bkColor)) {}

    const BYTE* Convert(const BYTE* in, int n) {
        if (m_from == m_to)
            return in;
        m_buffer.resize(static_cast<std::size_t>(n) * BytesPerPixel(m_to));
        if (m_to == PixelFormat::Mono) {
            for (int i = 0; i < n; ++i)
                m_buffer[static_cast<std::size_t>(i)] = ColorFromBgra(in + 4 * i) == m_sourceBk ? 0xFF : 0x00;
        } else {
            auto* out = reinterpret_cast<std::uint32_t*>(m_buffer.data());
            for (int i = 0; i < n; ++i)
                out[i] = in[i] ? m_one : m_zero;
        }
        return m_buffer.data();
    }

private:
    PixelFormat m_from, m_to;
    COLORREF m_sourceBk;
    std::uint32_t m_zero, m_one;
    std::vector<BYTE> m_buffer;
};

// Mirrored, the columns run the other way, and the image with them unless the DC preserves the
// orientation of bitmaps; then the same pixels are covered with the image the right way round.
// Extents are clamped to the coordinate space like positions, so they can be negated.
BlitRect SurfaceRect(const DeviceContext& dc, int x, int y, int w, int h) {
    w = ClampCoord(w);
    h = ClampCoord(h);
    const Pt p = dc.ToSurface(x, y);
    if (!dc.IsMirrored())
        return {p.x, p.y, w, h};
    const BlitRect mirrored{p.x, p.y, -w, h};
    if (dc.MirrorsBitmaps())
        return mirrored;
    const Box covered = CoveredBox(mirrored);
    return {w >= 0 ? covered.left : covered.right - 1, p.y, w, h};
}

// On a scaled surface the rectangle covers the device pixels of its logical ones, its extents'
// signs kept: a blit between surfaces of two scales stretches by their ratio.
BlitRect DeviceRect(const DeviceContext& dc, int x, int y, int w, int h) {
    const BlitRect logical = SurfaceRect(dc, x, y, w, h);
    const DeviceScale scale = dc.Scale();
    if (scale.IsOne())
        return logical;
    const Box d = Scaled(CoveredBox(logical), scale);
    const int width = d.right - d.left, height = d.bottom - d.top;
    return {logical.w < 0 ? d.right - 1 : d.left, logical.h < 0 ? d.bottom - 1 : d.top,
            logical.w < 0 ? -width : width, logical.h < 0 ? -height : height};
}

BOOL RopBlit(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    DeviceContext* to = DcFrom(dst);
    if (!to)
        return FALSE;
    const BYTE index = RopIndex(rop);
    std::optional<Pattern> pattern;
    if (RopUsesPattern(index)) {
        BrushObject* brush = BrushFrom(to->state().brush);
        pattern = brush ? Pattern::FromBrush(*brush, *to) : std::nullopt;
        if (!pattern)
            return TRUE; // a null brush paints nothing
    }
    const BlitRect target = DeviceRect(*to, x, y, w, h);
    if (!RopUsesSource(index)) {
        const Region area = to->ClipArea().Intersected(CoveredBox(target));
        FillArea(to->Target(), area, pattern ? *pattern : Pattern::Solid(to->Target().Format(), 0), index);
        return TRUE;
    }
    DeviceContext* from = DcFrom(src);
    if (!from)
        return FALSE;
    SourceConverter converter(*to, *from);
    RopWriter writer(pattern ? &*pattern : nullptr, index, to->Target().PixelBytes());
    const BlitRect source = DeviceRect(*from, sx, sy, sw, sh);
    const SpanVisitor write = [&](BYTE* d, const BYTE* s, int px, int py, int n) {
        writer.Write(d, converter.Convert(s, n), px, py, n);
    };
    // A plain copy of a picture of another scale is filtered; every other operation keeps the
    // pixels it combines as they are.
    if (index == kSourceCopy && TakesFilter(*to, target, *from, source))
        ForEachFilteredSpan(*to, target, *from, source, write);
    else
        ForEachMappedSpan(*to, target, *from, source, write);
    return TRUE;
}

} // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    return RopBlit(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (RopUsesSource(RopIndex(rop)))
        return FALSE;
    return RopBlit(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    return RopBlit(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
    DeviceContext* to = DcFrom(dst);
    DeviceContext* from = DcFrom(src);
    if (!to || !from || blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || srcWidth < 0 ||
        srcHeight < 0)
        return FALSE;
    if (to->Target().Format() != PixelFormat::Bgra32 || from->Target().Format() != PixelFormat::Bgra32)
        return FALSE;
    const BlitRect source = DeviceRect(*from, srcX, srcY, srcWidth, srcHeight);
    const Box sourceBox = CoveredBox(source);
    if (sourceBox.left < 0 || sourceBox.top < 0 || sourceBox.right > from->Target().Width() ||
        sourceBox.bottom > from->Target().Height())
        return FALSE;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    const BlitRect target = DeviceRect(*to, x, y, width, height);
    const SpanVisitor blendRow = [&](BYTE* d, const BYTE* s, int, int, int n) {
        BlendRow(d, s, n, blend.SourceConstantAlpha, perPixel);
    };
    if (TakesFilter(*to, target, *from, source))
        ForEachFilteredSpan(*to, target, *from, source, blendRow);
    else
        ForEachMappedSpan(*to, target, *from, source, blendRow);
    return TRUE;
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent) {
    DeviceContext* to = DcFrom(dst);
    DeviceContext* from = DcFrom(src);
    if (!to || !from || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0)
        return FALSE;
    SourceConverter converter(*to, *from);
    const PixelFormat sourceFormat = from->Target().Format();
    const int sbpp = from->Target().PixelBytes(), dbpp = to->Target().PixelBytes();
    const COLORREF key = transparent & 0xFFFFFF;
    ForEachMappedSpan(*to, DeviceRect(*to, x, y, width, height), *from,
                      DeviceRect(*from, srcX, srcY, srcWidth, srcHeight),
                      [&](BYTE* d, const BYTE* s, int, int, int n) {
                          const BYTE* converted = converter.Convert(s, n);
                          for (int i = 0; i < n; ++i) {
                              if (ReadColor(s + static_cast<std::size_t>(i) * sbpp, sourceFormat) != key)
                                  std::memcpy(d + static_cast<std::size_t>(i) * dbpp,
                                              converted + static_cast<std::size_t>(i) * dbpp,
                                              static_cast<std::size_t>(dbpp));
                          }
                      });
    return TRUE;
}
