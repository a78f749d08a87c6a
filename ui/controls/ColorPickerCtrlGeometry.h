#pragma once
// Where the colour picker's parts lie and what a point on them means, as plain functions of
// rectangles and values: the hexagonal cells of the hexagon and grey types, the luminance bar and
// the hue-saturation field, their cursors, and the 0-255 numbers the colour dialog shows for
// values of 0 to 1. Every function answers sensibly for a client area too small to hold anything.

#include "platform/base/Rect.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <vector>

namespace colorpicker {

// Half the size of a cell's hexagon across its flat sides, as 1/sqrt(3) rounded to single precision.
constexpr double kHexRatio = 0.57735026;
// The luminance bar keeps this much room above and below its rows.
constexpr int kBarMargin = 5;

// The six corners of a hexagon of the size centred on the point, pointed at top and bottom.
std::array<POINT, 6> HexagonVertices(int x, int y, int nSize);

// Each channel near 0, 128, 192 or 255 (closer than the tolerance) takes that value; 0 keeps all.
COLORREF SnapColor(COLORREF color, int nTolerance);

// One cell as laid out: its centre, its size, its colour before snapping and how hard it snaps.
struct CellPlace {
    int x = 0;
    int y = 0;
    int size = 0;
    COLORREF color = 0;
    int tolerance = 0;
};

// The hexagon type's 127 cells, in order: the white centre, then the rings outwards.
std::vector<CellPlace> HexagonCells(const CRect& rectClient);
// The grey type's cells, in order: white, the greys from light to dark, black. None when the
// client area is too small for a cell.
std::vector<CellPlace> GreyCells(const CRect& rectClient);

// The luminance bar's rows: the client area less the margins above and below.
CRect LuminanceArea(const CRect& rectClient);
// The luminance a row of the bar stands for: 1 at the top, 0 at the bottom, clamped. A bar without
// room for rows answers 0.5.
double LuminanceAt(const CRect& rectClient, int y);
// Where the bar's cursor points, right of the bar.
CPoint LuminanceCursorPoint(const CRect& rectClient, int nBarWidth, double dblLuminance);

// The hue and saturation a point of the field stands for; 0 along a side without length.
double HueAt(const CRect& rectClient, int x);
double SaturationAt(const CRect& rectClient, int y);
// The centre of the field's cursor for the hue and saturation.
CPoint FieldCursorPoint(const CRect& rectClient, double dblHue, double dblSaturation);

// The cursor's rectangle round its point: 9 x 9 for the bar (type 1), 19 x 19 for the field
// (type 2), empty for the other types.
CRect CursorRect(int nType, CPoint point);

// A value of 0 to 1 as the colour dialog's boxes show it, 0 to 255.
UINT ToBoxValue(double dblValue);
// A box's 0 to 255 back to 0 to 1: the exact inverse for every value a box shows.
double FromBoxValue(UINT nValue);

} // namespace colorpicker
