// The draw manager's gradients: banded two-colour fills, fills at an angle and the gradient ring.

#include "ui/foundation/DrawManager.h"

#include "ui/foundation/DibArea.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by both kinds of fill and by BandColor's weights, so the band edges and colours change
// together.
constexpr int bandCount = 64;
constexpr double pi = 3.1415926;

// Rounds down for negative values too, where plain division rounds toward zero: -7 over 64 gives
// -1, not 0.
int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Band i of 64 between the two colours; the second colour itself is never reached.
COLORREF BandColor(COLORREF first, COLORREF second, int i) {
    // The weights add up to 64, so the result stays between the two channels and needs no clamp.
    // From 0 to 255, band 32 is 127 and the last band, 63, is 251.
    auto mix = [i](int a, int b) { return static_cast<BYTE>((a * (bandCount - i) + b * i) / bandCount); };
    return RGB(mix(GetRValue(first), GetRValue(second)), mix(GetGValue(first), GetGValue(second)),
               mix(GetBValue(first), GetBValue(second)));
}

} // namespace

void CQXVPDrawManager::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz,
                                    int nStartFlatPercentage, int nEndFlatPercentage) {
    if (colorStart == colorFinish) {
        m_dc.FillSolidRect(rect, colorStart);
        return;
    }
    // Horizontal gradients run from the bottom (start colour) up to the top (finish colour), so the
    // first flat band sits at the top in the finish colour.
    if (nStartFlatPercentage > 0) {
        if (bHorz) {
            const int band = rect.Height() * nStartFlatPercentage / 100;
            m_dc.FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + band), colorFinish);
            rect.top += band;
        } else {
            // Sideways fills run from left to right, so here the first flat band has the start
            // colour.
            const int band = rect.Width() * nStartFlatPercentage / 100;
            m_dc.FillSolidRect(CRect(rect.left, rect.top, rect.left + band, rect.bottom), colorStart);
            rect.left += band;
        }
    }
    if (nEndFlatPercentage > 0) {
        if (bHorz) {
            // Measured on what the first flat band left: of 200 rows with 10 and 10 percent, the
            // first takes 20 and this one 18.
            const int band = rect.Height() * nEndFlatPercentage / 100;
            m_dc.FillSolidRect(CRect(rect.left, rect.bottom - band, rect.right, rect.bottom), colorStart);
            rect.bottom -= band;
        } else {
            const int band = rect.Width() * nEndFlatPercentage / 100;
            m_dc.FillSolidRect(CRect(rect.right - band, rect.top, rect.right, rect.bottom), colorFinish);
            rect.right -= band;
        }
    }
    if (nStartFlatPercentage + nEndFlatPercentage > 100)
        return;

    const int height = rect.Height();
    const int width = rect.Width();
    for (int i = 0; i < bandCount; ++i) {
        CRect band = rect;
        if (bHorz) {
            // Neighbouring bands compute their common edge with the same expression, so rounding
            // leaves no gap or overlap. In 100 rows, band 0 gets 1 row and band 1 gets 2.
            band.top = rect.bottom - FloorDiv(height * (i + 1), bandCount);
            band.bottom = rect.bottom - FloorDiv(height * i, bandCount);
        } else {
            band.left = rect.left + FloorDiv(width * i, bandCount);
            band.right = rect.left + FloorDiv(width * (i + 1), bandCount);
        }
        // With fewer than 64 rows or columns some bands are empty; in 10 rows the first one drawn
        // is band 6.
        if (band.top >= band.bottom || band.left >= band.right)
            continue;
        m_dc.FillSolidRect(band, BandColor(colorStart, colorFinish, i));
    }
}

void CQXVPDrawManager::FillGradient4(CRect rect, COLORREF colorStart, COLORREF colorFinish, int nAngle) {
    if (colorStart == colorFinish) {
        m_dc.FillSolidRect(rect, colorStart);
        return;
    }
    // Right angles need no lean and go to the plain bands. 180 and 270 are 0 and 90 with the
    // colours swapped.
    switch (nAngle) {
    case 0:
    case 360:
        FillGradient(rect, colorStart, colorFinish, FALSE);
        return;
    case 90:
        FillGradient(rect, colorStart, colorFinish, TRUE);
        return;
    case 180:
        FillGradient(rect, colorFinish, colorStart, FALSE);
        return;
    case 270:
        FillGradient(rect, colorFinish, colorStart, TRUE);
        return;
    default:
        break;
    }

    // 64 parallelograms leaning by the offset, each in one band colour: every row of the area is
    // a run of bands whose edges move by offset / height per row, written straight into the rows.
    const int width = rect.Width();
    const int height = rect.Height();
    if (width <= 0 || height <= 0)
        return;
    CQXVPDibArea area(m_dc, rect);
    // Load is not needed, since the loop below overwrites the colour of every pixel.
    if (!area.IsValid())
        return;
    // The sideways lean over the full height, positive when the bands move right going down. At 45
    // degrees and height 100 it is -70, so a width of 200 needs a span of 270 to cover the top and
    // bottom rows alike.
    const int offset = static_cast<int>(std::cos((nAngle + 180) * pi / 180.0) * height);
    const int span = std::abs(offset) + width;
    const int start = offset >= 1 ? -offset : 0;
    std::uint32_t colours[bandCount];
    int edges[bandCount + 1];
    for (int i = 0; i < bandCount; ++i) {
        const COLORREF c = BandColor(colorStart, colorFinish, i);
        colours[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    for (int y = 0; y < height; ++y) {
        // A pixel belongs to the band whose edges, at the height of its centre, enclose its centre.
        const double shift = offset * (y + 0.5) / height - 0.5;
        for (int i = 0; i <= bandCount; ++i) {
            // The half pixel taken off in shift makes the ceiling the first pixel whose centre is
            // at or past the edge: an edge at 10.3 becomes 9.8 and starts pixel 10. The clamp
            // keeps the fill inside the row.
            const double edge = start + FloorDiv(i * span, bandCount) + shift;
            edges[i] = std::clamp(static_cast<int>(std::ceil(edge)), 0, width);
        }
        std::uint32_t* row = area.Row(y);
        for (int i = 0; i < bandCount; ++i)
            std::fill(row + edges[i], row + std::max(edges[i], edges[i + 1]), colours[i]);
    }
    area.Store();
}

namespace {

// Fills the interior of the ring: a circle for a square, else two end circles joined by the
// rectangle between their centres.
void FillRingFace(CDC& dc, const CRect& rect, COLORREF face) {
    CBrush brush(face);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    // Without the null pen the ellipses would be outlined with whatever pen the DC holds.
    CGdiObject* pOldPen = dc.SelectStockObject(NULL_PEN);
    const int width = rect.Width();
    const int height = rect.Height();
    if (width == height) {
        dc.Ellipse(rect);
    } else if (height > width) {
        // The circles have the short side as diameter. For 20 by 50 they cover rows 0 to 20 and 30
        // to 50, and the rectangle joins their centres from 10 to 40.
        dc.Ellipse(rect.left, rect.top, rect.right, rect.top + width);
        dc.Ellipse(rect.left, rect.bottom - width, rect.right, rect.bottom);
        dc.FillRect(CRect(rect.left, rect.top + width / 2, rect.right, rect.bottom - width / 2), &brush);
    } else {
        dc.Ellipse(rect.left, rect.top, rect.left + height, rect.bottom);
        dc.Ellipse(rect.right - height, rect.top, rect.right, rect.bottom);
        dc.FillRect(CRect(rect.left + height / 2, rect.top, rect.right - height / 2, rect.bottom), &brush);
    }
    // The brush must leave the DC before its destructor deletes it at the end of this function.
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

} // namespace

BOOL CQXVPDrawManager::DrawGradientRing(CRect rect, COLORREF colorStart, COLORREF colorFinish,
                                        COLORREF colorBorder, int nAngle, int nWidth, COLORREF clrFace) {
    const int areaWidth = rect.Width();
    const int areaHeight = rect.Height();
    if (areaWidth < 5 || areaHeight < 5)
        return FALSE;
    // A copy is required because FillRingFace draws on MemoryDC() and SetDIBPixel indexes Bytes()
    // as a bottom-up bitmap.
    CQXVPDibArea area(m_dc, rect, FALSE);
    // The ring changes part of the area and Store puts back the whole rectangle, so the background
    // has to be read first.
    if (!area.Load())
        return FALSE;

    const double start[3] = {double(GetRValue(colorStart)), double(GetGValue(colorStart)),
                             double(GetBValue(colorStart))};
    const double finish[3] = {double(GetRValue(colorFinish)), double(GetGValue(colorFinish)),
                              double(GetBValue(colorFinish))};
    // Change per degree, sized so that half a turn leads from start to finish. From 0 to 180 it is
    // 180.5 / 180, and 90 degrees on the channel is 90.25 + 0.5, cut to 90.
    double step[3];
    for (int k = 0; k < 3; ++k)
        step[k] = ((finish[k] + 0.5 - start[k]) / 360.0) * 2.0;

    const double startAngle = nAngle * pi / 180.0;
    const double degree = pi / 180.0;
    // Coordinates are those of the copy, with its top left at 0, not those of the target DC.
    CRect ring(0, 0, areaWidth, areaHeight);
    // Draws nWidth nested outlines from the outside in and stops early when the shrinking
    // rectangle is used up.
    for (int k = 0; k < nWidth && ring.Width() > 0 && ring.Height() > 0; ++k) {
        // The face goes in once, before the first outline, so that the outlines lie on top of it.
        if (k == 0 && clrFace != (COLORREF)-1)
            FillRingFace(area.MemoryDC(), ring, clrFace);

        const int width = ring.Width();
        const int height = ring.Height();
        // A rectangle that is not square becomes a capsule: 40 by 20 has radius 10, and its two
        // half circles are moved 10 pixels left and right of the centre.
        const int radius = std::min(width, height) / 2;
        const CPoint centre = ring.CenterPoint();
        const int straightX = width > height ? (width - height) / 2 : 0;
        const int straightY = height > width ? (height - width) / 2 : 0;

        bool havePrevious = false;
        CPoint previous;
        // The angle counts whole degrees from the start; 361 points close the ring.
        for (int step360 = 0; step360 <= 360; ++step360) {
            const double angle = startAngle + step360 * degree;
            // Counts up to 180 and back down, so the colour returns to the start colour where the
            // ring closes; 270 degrees has the colour of 90.
            const int n = step360 <= 180 ? step360 : 360 - step360;
            COLORREF color = colorBorder;
            // A given border colour replaces the gradient on the outermost outline, k = 0.
            if (k != 0 || colorBorder == (COLORREF)-1) {
                BYTE channels[3];
                // Rounding can pass the top: from 0 to 255, half a turn gives 255.5 + 0.5 = 256,
                // which would wrap to 0 in a byte without the clamp.
                for (int c = 0; c < 3; ++c)
                    channels[c] = static_cast<BYTE>(std::clamp(start[c] + step[c] * n + 0.5, 0.0, 255.0));
                color = RGB(channels[0], channels[1], channels[2]);
            }
            const double cosine = std::cos(angle);
            const double sine = std::sin(angle);
            // The cast cuts toward zero, so offsets on both sides of the centre shorten alike.
            CPoint point(centre.x + static_cast<int>(cosine * radius),
                         centre.y + static_cast<int>(sine * radius));
            point.x += cosine >= 0 ? straightX : -straightX;
            point.y += sine >= 0 ? straightY : -straightY;

            // Relies on the bounds check: at angle 0 a ring 40 wide puts its first point at x =
            // 40, one past the last column, and it is ignored.
            SetDIBPixel(area.Bytes(), areaWidth, areaHeight, point.x, point.y, color);
            // Where the capsule's coordinate jumped across the centre the straight side runs between.
            if (havePrevious && straightX > 0 && (previous.x - centre.x) * (point.x - centre.x) < 0) {
                // In the 40 by 20 ring the points step from x = 30 to x = 10 past the bottom, and
                // this fills the run in the new point's colour.
                for (int x = std::min(previous.x, point.x); x <= std::max(previous.x, point.x); ++x)
                    SetDIBPixel(area.Bytes(), areaWidth, areaHeight, x, point.y, color);
            }
            if (havePrevious && straightY > 0 && (previous.y - centre.y) * (point.y - centre.y) < 0) {
                for (int y = std::min(previous.y, point.y); y <= std::max(previous.y, point.y); ++y)
                    SetDIBPixel(area.Bytes(), areaWidth, areaHeight, point.x, y, color);
            }
            previous = point;
            havePrevious = true;
        }
        // Shrinking both sides equally keeps the centre and takes 1 off the next radius.
        ring.DeflateRect(1, 1);
    }
    return area.Store();
}
