#include "ui/controls/ColorPickerCtrlCell.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Rgn.h"
#include "ui/controls/ColorPickerCtrlGeometry.h"

namespace {

// The outline of a hexagon of the size round the point, in a pen of the colour and width.
void FrameHexagon(CDC* pDC, int x, int y, int nSize, COLORREF color, int nWidth) {
    const auto points = colorpicker::HexagonVertices(x, y, nSize);
    CPen pen(PS_SOLID, nWidth, color);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Polygon(points.data(), static_cast<int>(points.size()));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

} // namespace

// The raster always draws in true colour, so a cell never needs the palette's nearest entry.
CCellObj::CCellObj(CPalette*, COLORREF color, int x, int y, int nSize, int nTolerance)
    : m_Points(colorpicker::HexagonVertices(x, y, nSize)),
      m_colorValue(colorpicker::SnapColor(color, nTolerance)), m_colorDisplay(m_colorValue), m_x(x), m_y(y),
      m_nSize(nSize) {}

BOOL CCellObj::HitTest(int x, int y) const {
    CRgn rgn;
    if (!rgn.CreatePolygonRgn(m_Points.data(), static_cast<int>(m_Points.size()), ALTERNATE))
        return FALSE;
    return rgn.PtInRegion(x, y);
}

void CCellObj::Draw(CDC* pDC) const {
    CPen pen(PS_SOLID, 1, m_colorDisplay);
    CBrush brush(m_colorDisplay);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(m_Points.data(), static_cast<int>(m_Points.size()));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CCellObj::DrawSelected(CDC* pDC) const {
    FrameHexagon(pDC, m_x, m_y - 1, m_nSize + 2, RGB(255, 255, 255), 2);
    FrameHexagon(pDC, m_x, m_y, m_nSize + 2, RGB(0, 0, 0), 1);
    FrameHexagon(pDC, m_x, m_y, m_nSize - 1, RGB(0, 0, 0), 1);
}
