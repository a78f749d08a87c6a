// The draw manager's pixel effects: highlight, grey and the dithered fall-back of small screens.

#include "ui/foundation/DrawManager.h"

#include "platform/kernel/Library.h"
#include "ui/foundation/DibArea.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using ChannelTable = std::array<BYTE, 256>;

// The DIB order of a COLORREF: blue in the low byte.
std::uint32_t ToDib(COLORREF color) {
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// Applies one table per channel to every pixel of the area that is not the colour to skip.
template <typename Skip>
void MapPixels(CQXVPDibArea& area, const ChannelTable& red, const ChannelTable& green,
               const ChannelTable& blue, Skip skip) {
    std::uint32_t* pixel = area.Pixels();
    std::uint32_t* const end = pixel + static_cast<size_t>(area.Width()) * area.Height();
    for (; pixel != end; ++pixel) {
        const std::uint32_t value = *pixel;
        if (skip(value))
            continue;
        *pixel = (value & 0xFF000000u) | (red[(value >> 16) & 0xFF] << 16) |
                 (green[(value >> 8) & 0xFF] << 8) | blue[value & 0xFF];
    }
}

// Skips exactly the transparent colour, or, with a tolerance, every pixel whose channels all lie
// closer than the tolerance to it. No transparent colour skips nothing.
struct TransparentTest {
    TransparentTest(COLORREF transparent, int tolerance)
        : none(transparent == (COLORREF)-1), exact(tolerance <= 0), key(ToDib(transparent)),
          tolerance(tolerance) {}
    bool operator()(std::uint32_t value) const {
        if (none)
            return false;
        if (exact)
            return (value & 0xFFFFFF) == key;
        return std::abs(int((value >> 16) & 0xFF) - int((key >> 16) & 0xFF)) < tolerance &&
               std::abs(int((value >> 8) & 0xFF) - int((key >> 8) & 0xFF)) < tolerance &&
               std::abs(int(value & 0xFF) - int(key & 0xFF)) < tolerance;
    }
    bool none;
    bool exact;
    std::uint32_t key;
    int tolerance;
};

BOOL IsPaletteScreen() {
    return GlobalDataInstance().bitsPerPixel <= 8;
}

} // namespace

BOOL CQXVPDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent, int nTolerance,
                                     COLORREF clrBlend) {
    if (nPercentage == 100 || rect.IsRectEmpty())
        return TRUE;
    if (IsPaletteScreen()) {
        CQXVPToolBarImages::FillDitheredRect(&m_dc, rect);
        return TRUE;
    }
    if (clrBlend != (COLORREF)-1 && nPercentage > 100)
        return FALSE;

    CQXVPDibArea area(m_dc, rect.Width(), rect.Height());
    if (!area.CopyFrom(rect.left, rect.top))
        return FALSE;

    const COLORREF highlight = GlobalDataInstance().colorBtnHighlight;
    std::array<ChannelTable, 3> tables; // red, green, blue
    const BYTE highlightChannels[3] = {GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)};
    const BYTE blendChannels[3] = {GetRValue(clrBlend), GetGValue(clrBlend), GetBValue(clrBlend)};
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 256; ++c) {
            int value;
            if (nPercentage == -1)
                value = (2 * c + highlightChannels[k]) / 3;
            else if (clrBlend == (COLORREF)-1)
                value = LightenChannel(c, nPercentage / 100.0);
            else
                value = c + MulDiv(blendChannels[k] - c, nPercentage, 100);
            tables[k][c] = static_cast<BYTE>(value > 255 ? 255 : value < 0 ? 0 : value);
        }
    }
    MapPixels(area, tables[0], tables[1], tables[2], TransparentTest(clrTransparent, nTolerance));
    return area.CopyTo(rect.left, rect.top);
}

BOOL CQXVPDrawManager::GrayRect(CRect rect, int nPercentage, COLORREF clrTransparent) {
    if (rect.IsRectEmpty())
        return TRUE;
    if (IsPaletteScreen()) {
        CQXVPToolBarImages::FillDitheredRect(&m_dc, rect);
        return TRUE;
    }
    CQXVPDibArea area(m_dc, rect.Width(), rect.Height());
    if (!area.CopyFrom(rect.left, rect.top))
        return FALSE;

    // A grey of the pixel's lightness, then moved toward the highlight or lightened; the second
    // step depends only on the grey level, so it is one table per channel.
    const COLORREF highlight = GlobalDataInstance().colorBtnHighlight;
    const BYTE highlightChannels[3] = {GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)};
    std::array<ChannelTable, 3> tables;
    for (int k = 0; k < 3; ++k) {
        for (int g = 0; g < 256; ++g) {
            if (nPercentage == -1) {
                const int value = g + (highlightChannels[k] - g) / 2;
                tables[k][g] = static_cast<BYTE>(value > 255 ? 255 : value);
            } else {
                tables[k][g] = LightenChannel(g, nPercentage / 100.0);
            }
        }
    }
    std::array<double, 256> unit;
    for (int c = 0; c < 256; ++c)
        unit[c] = c / 255.0;

    const TransparentTest skip(clrTransparent, 0);
    std::uint32_t* pixel = area.Pixels();
    std::uint32_t* const end = pixel + static_cast<size_t>(area.Width()) * area.Height();
    for (; pixel != end; ++pixel) {
        const std::uint32_t value = *pixel;
        if (skip(value))
            continue;
        const BYTE r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
        const BYTE max = std::max({r, g, b}), min = std::min({r, g, b});
        // The lightness of RGBtoHLS and the grey HLStoRGB builds from it at saturation 0.
        const int grey = static_cast<int>((unit[max] + unit[min]) / 2.0 * 255.0);
        *pixel = (value & 0xFF000000u) | (tables[0][grey] << 16) | (tables[1][grey] << 8) | tables[2][grey];
    }
    return area.CopyTo(rect.left, rect.top);
}
