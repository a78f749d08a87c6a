/*
 * Lays out the cells and turns points into values and back, in client coordinates and without any
 * state of its own. HexagonCells and GreyCells return places whose order the control keeps for
 * drawing and hit testing. LuminanceAt with LuminanceCursorPoint, and HueAt and SaturationAt with
 * FieldCursorPoint, are opposite mappings; a change to one has to be matched in its partner, or
 * the cursor no longer follows the mouse.
 */
#include "ui/controls/ColorPickerCtrlGeometry.h"

#include "ui/foundation/DrawManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colorpicker {

namespace {

// The comparisons are strict. With a tolerance of 16, 12 becomes 0, 180 becomes 192 and 245
// becomes 255, while 170 stays; with 7, 195 becomes 192 but 135, exactly 7 from 128, stays.
BYTE SnapChannel(int value, int nTolerance) {
    if (value < nTolerance)
        return 0;
    if (value > 255 - nTolerance)
        return 255;
    for (const int anchor : {128, 192})
        if (std::abs(value - anchor) < nTolerance)
            return static_cast<BYTE>(anchor);
    return static_cast<BYTE>(value);
}

// The grey strip's cells from the left edge given; x ends past the last grey.
std::vector<CellPlace> GreyStrip(int nLeft, int nSize, int y1, int y2, int cy, int& x) {
    constexpr int kGreys = 15;
    std::vector<CellPlace> cells;
    cells.push_back(CellPlace{nLeft + nSize, cy, 2 * nSize, RGB(255, 255, 255), 0});
    // In units of nSize the white cell spans 0 to 2, the greys 2.5 to 10.5 in two staggered rows,
    // and the black about 11 to 13; that total is the divisor 13 in GreyCells.
    x = nLeft + 3 * nSize;
    for (int i = 0; i < kGreys; ++i) {
        const auto level = static_cast<BYTE>(240 - 15 * i);
        cells.push_back(CellPlace{x, i % 2 == 0 ? y1 : y2, nSize, RGB(level, level, level), 7});
        x += nSize / 2;
    }
    cells.push_back(CellPlace{x + nSize / 2 + nSize - 1, cy, 2 * nSize, RGB(0, 0, 0), 0});
    return cells;
}

} // namespace

std::array<POINT, 6> HexagonVertices(int x, int y, int nSize) {
    const int h = static_cast<int>(nSize * kHexRatio) / 2;
    const int r = nSize / 2;
    return {POINT{x - r, y - h}, POINT{x, y - r}, POINT{x + r, y - h},
            POINT{x + r, y + h}, POINT{x, y + r}, POINT{x - r, y + h}};
}

COLORREF SnapColor(COLORREF color, int nTolerance) {
    if (nTolerance == 0)
        return color;
    return RGB(SnapChannel(GetRValue(color), nTolerance), SnapChannel(GetGValue(color), nTolerance),
               SnapChannel(GetBValue(color), nTolerance));
}

std::vector<CellPlace> HexagonCells(const CRect& rectClient) {
    CRect square = rectClient;
    if (square.Width() > square.Height())
        square.DeflateRect((square.Width() - square.Height()) / 2, 0);
    else
        square.DeflateRect(0, (square.Height() - square.Width()) / 2);
    const int s = square.Height() / 13 + 1;
    const int cx = square.left + square.Width() / 2;
    const int cy = square.top + square.Height() / 2;

    std::vector<CellPlace> cells;
    cells.push_back(CellPlace{cx, cy, s, RGB(255, 255, 255), 0});
    constexpr double kDirections[6][2] = {{-0.5, 0.866}, {-1.0, 0.0}, {-0.5, -0.866},
                                          {0.5, -0.866}, {1.0, 0.0},  {0.5, 0.866}};
    // Ring k starts k cells right of the centre and walks its six sides in k steps each, 6k cells
    // in all. The casts cut towards zero, so opposite steps cancel exactly and the ring closes.
    for (int k = 1; k <= 6; ++k) {
        int x = cx + k * s;
        int y = cy;
        const double luminance = (7 - k) / 7.0 + 0.1;
        for (const auto& direction : kDirections) {
            const int dx = static_cast<int>(direction[0] * s);
            const int dy = static_cast<int>(direction[1] * s);
            for (int i = 0; i < k; ++i) {
                // y grows downwards, so the hue runs clockwise from 0 at the right. With s = 14
                // the first ring's last cell lies at (7, -12) from the centre, whose -59 becomes
                // 301.
                int hue = static_cast<int>(std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi);
                if (hue < 0)
                    hue += 360;
                cells.push_back(CellPlace{x, y, s, CQXVPDrawManager::HLSDegToRGB(hue, luminance, 1.0), 16});
                x += dx;
                y += dy;
            }
        }
    }
    return cells;
}

std::vector<CellPlace> GreyCells(const CRect& rectClient) {
    int s = std::min(rectClient.Height() / 2 - 2, rectClient.Width() / 13);
    // An even size makes the half-cell steps of GreyStrip exact.
    if (s % 2 != 0)
        ++s;
    if (s < 2)
        return {};
    const int cy = rectClient.top + rectClient.Height() / 2;
    const int v = static_cast<int>(s * kHexRatio * 1.5);
    const int y1 = cy - v / 2;
    const int y2 = y1 + v;
    // A first pass from the client's left edge measures the strip, which the second centres.
    int x = 0;
    GreyStrip(rectClient.left, s, y1, y2, cy, x);
    // Half of the space left over. At 260 by 40, s is 18 and the first pass ends at x = 189, so 26
    // pixels remain and the strip starts at 13.
    const int nLeft = (rectClient.right - s / 2 - x - 2 * s) / 2;
    return GreyStrip(nLeft, s, y1, y2, cy, x);
}

CRect LuminanceArea(const CRect& rectClient) {
    CRect area = rectClient;
    area.DeflateRect(0, kBarMargin);
    return area;
}

double LuminanceAt(const CRect& rectClient, int y) {
    const CRect area = LuminanceArea(rectClient);
    // Has to come before the clamp, whose limits may not be reversed, and before the division.
    if (area.bottom <= area.top)
        return 0.5;
    const int row = std::clamp(y, static_cast<int>(area.top), static_cast<int>(area.bottom));
    return static_cast<double>(area.bottom - row) / (area.bottom - area.top);
}

// With a client height of 110 the rows run from 5 to 105: row 30 means 0.75, and 0.75 leads back
// to row 30.
CPoint LuminanceCursorPoint(const CRect& rectClient, int nBarWidth, double dblLuminance) {
    const CRect area = LuminanceArea(rectClient);
    const int span = std::max(0, static_cast<int>(area.bottom - area.top));
    return CPoint(nBarWidth + 6, area.top + static_cast<int>(span * (1.0 - dblLuminance)));
}

double HueAt(const CRect& rectClient, int x) {
    return rectClient.Width() > 0 ? static_cast<double>(x) / rectClient.Width() : 0.0;
}

double SaturationAt(const CRect& rectClient, int y) {
    return rectClient.Height() > 0 ? 1.0 - static_cast<double>(y) / rectClient.Height() : 0.0;
}

CPoint FieldCursorPoint(const CRect& rectClient, double dblHue, double dblSaturation) {
    return CPoint(static_cast<int>(rectClient.Width() * dblHue),
                  static_cast<int>(rectClient.Height() * (1.0 - dblSaturation)));
}

CRect CursorRect(int nType, CPoint point) {
    int half = 0;
    // 1 and 2 are the control's LUMINANCE and PICKER values, repeated here as plain numbers, so
    // both places have to change together.
    if (nType == 1)
        half = 4;
    else if (nType == 2)
        half = 9;
    else
        return CRect(0, 0, 0, 0);
    return CRect(point.x - half, point.y - half, point.x + half + 1, point.y + half + 1);
}

UINT ToBoxValue(double dblValue) {
    // Negative values are cut before the cast, as a negative double has no defined unsigned value.
    // 0.5 gives 127.5 + 0.5 = 128.
    return std::min(static_cast<UINT>(std::max(0.0, dblValue * 255.0 + 0.5)), 255u);
}

double FromBoxValue(UINT nValue) {
    return std::min(nValue / 255.0, 1.0);
}

} // namespace colorpicker
