#pragma once
// CCellObj: one hexagonal cell of the colour picker's hexagon and grey types. It keeps its
// hexagon, its colour snapped to the near web values, and the colour it is painted in.

#include "platform/base/Object.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Palette.h"

#include <array>

class CCellObj : public CObject {
public:
    CCellObj(CPalette* pPalette, COLORREF color, int x, int y, int nSize, int nTolerance);

    // Whether the point lies in the cell's hexagon.
    BOOL HitTest(int x, int y) const;
    // The hexagon filled and outlined in the cell's colour.
    void Draw(CDC* pDC) const;
    // The marks of the chosen cell: a white frame round a slightly larger hexagon, a black one
    // round it and a black one inside.
    void DrawSelected(CDC* pDC) const;

    COLORREF GetColor() const { return m_colorValue; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetSize() const { return m_nSize; }

private:
    std::array<POINT, 6> m_Points;
    COLORREF m_colorValue;
    // What the cell is painted in; the raster is never palette-based, so this is the colour.
    COLORREF m_colorDisplay;
    int m_x;
    int m_y;
    int m_nSize;
};
