/*
 * Paints the control into a memory bitmap and copies it to the screen in one step. DrawItem lays
 * down the parent's background, lets the type's function draw over it from the origin 0, 0, then
 * blits. Two results are kept between paints: the field's picture, until SetPalette or OnSize
 * drops it, and the cells, which the mouse code then hit-tests. Cursors and selection marks are
 * drawn afresh from the current colour values.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "ui/controls/ColorPickerCtrl.h"
#include "ui/controls/ColorPickerCtrlGeometry.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

namespace {

// The field's picture is made in blocks of this size on palette screens, pixel by pixel elsewhere.
int PickerStep() {
    return GlobalDataInstance().bitsPerPixel <= 8 ? 4 : 1;
}

} // namespace

void CQXVPColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    CDC dcMem;
    CBitmap bmpMem;
    // The bitmap is made from pDC, since a new memory DC holds a monochrome one and a bitmap
    // compatible with that would have no colours.
    if (!dcMem.CreateCompatibleDC(pDC) || !bmpMem.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
        return;
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmpMem);
    CPalette* pOldPalette = nullptr;
    if (m_pPalette != nullptr) {
        pOldPalette = dcMem.SelectPalette(m_pPalette, FALSE);
        dcMem.RealizePalette();
    }
    // OnEraseBkgnd paints nothing, so this fills what the type leaves bare, such as the space
    // round the hexagon.
    GlobalDataInstance().DrawParentBackground(this, &dcMem);

    switch (m_COLORTYPE) {
    case CURRENT:
        DrawPreview(&dcMem, rect);
        break;
    case LUMINANCE:
        DrawLuminanceBar(&dcMem, rect);
        break;
    case PICKER:
        DrawPicker(&dcMem, rect);
        break;
    case HEX:
    case HEX_GREYSCALE:
        DrawCells(&dcMem, rect);
        break;
    default:
        break;
    }

    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    if (pOldPalette != nullptr)
        dcMem.SelectPalette(pOldPalette, FALSE);
    // bmpMem is destroyed before dcMem, and GDI does not delete a bitmap that is still selected.
    dcMem.SelectObject(pOldBitmap);
}

void CQXVPColorPickerCtrl::DrawPreview(CDC* pDC, const CRect& rect) const {
    // With an odd height such as 51 the halves cover rows 0 to 49 and the frame covers row 50.
    const int h = rect.Height() / 2;
    pDC->FillSolidRect(0, 0, rect.Width(), h, m_colorNew);
    pDC->FillSolidRect(0, h, rect.Width(), h, m_colorOriginal);
    const COLORREF frame = GlobalDataInstance().colorBtnDarkShadow;
    pDC->Draw3dRect(0, 0, rect.Width(), rect.Height(), frame, frame);
}

void CQXVPColorPickerCtrl::DrawLuminanceBar(CDC* pDC, const CRect& rect) {
    const CRect rectClient(0, 0, rect.Width(), rect.Height());
    const CRect area = colorpicker::LuminanceArea(rectClient);
    for (int y = area.top; y <= area.bottom; ++y) {
        const double luminance = colorpicker::LuminanceAt(rectClient, y);
        pDC->FillSolidRect(0, y, m_nLumBarWidth, 1,
                           CQXVPDrawManager::HLStoRGB(m_dblHue, luminance, m_dblSat));
    }
    DrawCursor(pDC, GetCursorRect());
}

void CQXVPColorPickerCtrl::DrawPicker(CDC* pDC, const CRect& rect) {
    const int width = rect.Width();
    const int height = rect.Height();
    CDC dcPicture;
    dcPicture.CreateCompatibleDC(pDC);
    // The picture depends on size and palette, not on the chosen colour: its luminance is fixed at
    // 0.5, so a new colour needs no new picture.
    if (m_bmpPicker.GetSafeHandle() == nullptr) {
        m_bmpPicker.CreateCompatibleBitmap(pDC, width, height);
        CBitmap* pOld = dcPicture.SelectObject(&m_bmpPicker);
        const int step = PickerStep();
        for (int i = 0; i < height; i += step) {
            // Saturation grows upwards from the bottom. With a height of 102 and a step of 4 the
            // last block starts at -2 and is clipped, leaving no gap at the top.
            const int y = height - step - i;
            for (int x = 0; x < width; x += step) {
                const COLORREF color = CQXVPDrawManager::HLStoRGB(static_cast<double>(x) / width, 0.5,
                                                                  static_cast<double>(i) / height);
                dcPicture.FillSolidRect(x, y, step, step, color);
            }
        }
        dcPicture.SelectObject(pOld);
    }
    CBitmap* pOld = dcPicture.SelectObject(&m_bmpPicker);
    pDC->BitBlt(0, 0, width, height, &dcPicture, 0, 0, SRCCOPY);
    dcPicture.SelectObject(pOld);

    DrawCursor(pDC, GetCursorRect());
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->Draw3dRect(0, 0, width, height, data.colorBtnDarkShadow, data.colorBtnHighlight);
}

void CQXVPColorPickerCtrl::BuildCells(const CRect& rect) {
    // The type has to be set before the first paint, because cells once made are not laid out
    // again. A layout without cells is tried again at the next paint.
    if (!m_arCells.empty())
        return;
    const CRect rectClient(0, 0, rect.Width(), rect.Height());
    const auto places =
        m_COLORTYPE == HEX ? colorpicker::HexagonCells(rectClient) : colorpicker::GreyCells(rectClient);
    for (const colorpicker::CellPlace& place : places)
        m_arCells.push_back(std::make_unique<CCellObj>(m_pPalette, place.color, place.x, place.y, place.size,
                                                       place.tolerance));
}

void CQXVPColorPickerCtrl::DrawCells(CDC* pDC, const CRect& rect) {
    BuildCells(rect);
    const CCellObj* pSelected = nullptr;
    for (const auto& pCell : m_arCells) {
        pCell->Draw(pDC);
        if (pCell->GetColor() == m_colorNew)
            pSelected = pCell.get();
    }
    // Drawn after the cells, because the marks reach beyond the cell and its neighbours would
    // cover them. If several cells share the colour, the last is marked.
    if (pSelected != nullptr)
        pSelected->DrawSelected(pDC);
}

void CQXVPColorPickerCtrl::DrawCursor(CDC* pDC, const CRect& rect) {
    const bool bFocused = ::GetFocus() == m_hWnd;
    if (m_COLORTYPE == PICKER) {
        const COLORREF color = bFocused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        const CPoint centre = rect.CenterPoint();
        // Four bars round an open middle: in a rectangle 19 high, rows 0 to 4 and 14 to 18 are
        // filled, and the nine between leave the field visible.
        pDC->FillSolidRect(centre.x - 1, rect.top, 3, 5, color);
        pDC->FillSolidRect(centre.x - 1, rect.bottom - 5, 3, 5, color);
        pDC->FillSolidRect(rect.left, centre.y - 1, 5, 3, color);
        pDC->FillSolidRect(rect.right - 5, centre.y - 1, 5, 3, color);
        return;
    }
    if (m_COLORTYPE != LUMINANCE)
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    // The tip is at the left, level with the marked row; the - 1 is there because a rectangle's
    // right and bottom lie just outside it.
    const POINT points[3] = {POINT{rect.left, rect.top + rect.Height() / 2}, POINT{rect.right - 1, rect.top},
                             POINT{rect.right - 1, rect.bottom - 1}};
    CPen pen(PS_SOLID, 1, data.colorBtnText);
    CBrush brush(bFocused ? data.colorBtnText : data.colorBtnShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(points, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
