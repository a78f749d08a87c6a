#include "platform/gdi/DC.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookGlyphs.h"
#include "ui/foundation/VisualManagerXP.h"

#include <algorithm>

namespace {

BOOL IsLight(COLORREF color, int nMin) {
    return GetRValue(color) >= nMin && GetGValue(color) >= nMin && GetBValue(color) >= nMin;
}

} // namespace

int CQXVPVisualManagerXP::MenuImageWidth() {
    return 16;
}

void CQXVPVisualManagerXP::Frame(CDC* pDC, const CRect& rect, COLORREF color) {
    pDC->Draw3dRect(rect, color, color);
}

void CQXVPVisualManagerXP::FillBorderBands(CDC* pDC, const CRect& rect, const CRect& sizes, CBrush* pBrush) {
    CBrush* pOld = pDC->SelectObject(pBrush);
    pDC->PatBlt(rect.left, rect.top, sizes.left, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top, sizes.right, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.bottom - sizes.bottom, rect.Width(), sizes.bottom, PATCOPY);
    pDC->SelectObject(pOld);
}

void CQXVPVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CQXVPPopupMenu* /*pMenu*/, CRect rect) {
    Frame(pDC, rect, colorMenuBorder);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    Frame(pDC, inner, colorMenuLight);
    pDC->FillRect(CRect(1, 1, 2, rect.bottom - 2), &brushBarBkgnd);
}

void CQXVPVisualManagerXP::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude,
                                            int nDepth, int iMinBrightness, int iMaxBrightness,
                                            CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL) {
    if (rectExclude.IsRectNull()) {
        CQXVPDrawManager dm(*pDC);
        dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                      colorMenuShadowBase, !bRTL);
        return;
    }
    // The shadow is drawn on a copy of the screen and the excluded area copied back over it, so the
    // button the menu hangs from stays clear of it.
    const CRect area(rectClient.TopLeft(), CSize(rectClient.Width() + nDepth, rectClient.Height() + nDepth));
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, area.Width(), area.Height())) {
        return;
    }
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, area.Width(), area.Height(), pDC, area.left, area.top, SRCCOPY);
    CQXVPDrawManager dm(memory);
    dm.DrawShadow(CRect(CPoint(0, 0), rectClient.Size()), nDepth, iMinBrightness, iMaxBrightness, nullptr,
                  nullptr, colorMenuShadowBase, !bRTL);
    CRect exclude = rectExclude;
    exclude.OffsetRect(-area.left, -area.top);
    memory.BitBlt(exclude.left, exclude.top, exclude.Width(), exclude.Height(), pDC, rectExclude.left,
                  rectExclude.top, SRCCOPY);
    pDC->BitBlt(area.left, area.top, area.Width(), area.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(pOld);
}

void CQXVPVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                                            CQXVPBaseControlBar* /*pBar*/) {
    if (brushGripperHorz.GetSafeHandle() == nullptr) {
        CreateTearOffBrushes();
    }
    CRect strip = rectGripper;
    if (bHorz) {
        const int centre = (strip.left + strip.right) / 2;
        strip = CRect(centre - 1, strip.top + 5, centre + 2, strip.bottom - 5);
    } else {
        const int centre = (strip.top + strip.bottom) / 2;
        strip = CRect(strip.left + 5, centre - 1, strip.right - 5, centre + 2);
    }
    const COLORREF oldText = pDC->SetTextColor(colorGripper);
    const COLORREF oldBk = pDC->SetBkColor(colorBarBkgnd);
    pDC->FillRect(strip, bHorz ? &brushGripperHorz : &brushGripperVert);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
}

void CQXVPVisualManagerXP::OnDrawSeparator(CDC* pDC, CQXVPBaseControlBar* /*pBar*/, CRect rect,
                                           BOOL bIsHoriz) {
    CPen* pOld = pDC->SelectObject(&penSeparator);
    if (bIsHoriz) {
        const int x = (rect.left + rect.right) / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom - 1);
    } else {
        const int y = (rect.top + rect.bottom) / 2;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
    }
    pDC->SelectObject(pOld);
}

COLORREF CQXVPVisualManagerXP::OnFillBarCaption(CDC* pDC, CQXVPDockingControlBar* /*pBar*/, BOOL bActive,
                                                CRect rectCaption, CRect /*rectButtons*/) {
    QXVGlobalData& data = GlobalDataInstance();
    CPen pen(PS_SOLID, 1, bActive ? data.colorBarLight : data.colorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(bActive ? &data.brushActiveCaption : &data.brushBarFace);
    if (bActive) {
        rectCaption.InflateRect(1, 1);
    }
    pDC->RoundRect(rectCaption, CPoint(2, 2));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return bActive ? data.colorCaptionText : data.colorBarText;
}

void CQXVPVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                  BOOL bHighlight) {
    int nGlyph = -1;
    switch (uiSystemCommand) {
    case SC_MINIMIZE:
        nGlyph = 3;
        break;
    case SC_CLOSE:
        nGlyph = 5;
        break;
    case SC_RESTORE:
        nGlyph = 4;
        break;
    default:
        return;
    }
    const BOOL bDisabled = (nStyle & 0x40000) != 0;
    const BOOL bPressed = (nStyle & 0x20000) != 0;
    if (bHighlight && !bDisabled) {
        OnFillHighlightedArea(pDC, rect, bPressed ? &brushPressedFace : &brushHighlightFace, nullptr);
        Frame(pDC, rect, colorHighlightBorder);
    }
    DrawLookGlyph(pDC, nGlyph, rect, bDisabled ? 1 : bHighlight ? 3 : 0);
}

void CQXVPVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CQXVPToolbarButton* pButton) {
    // The drop button carries the fill, the frame and the arrow; the border round the whole box is
    // a frame only, as every look and the boxes that call them draw it.
    const COLORREF oldText = pDC->GetTextColor();
    if (!bIsHighlighted && !bIsDropped) {
        pDC->FillRect(rect, &GlobalDataInstance().brushBarFace);
        Frame(pDC, rect, GlobalDataInstance().colorControlWindow);
    } else {
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &brushPressedFace : &brushHighlightFace, pButton);
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), colorHighlightBorder);
    }
    CRect glyph = rect;
    glyph.OffsetRect(1, 1);
    DrawLookGlyph(pDC, 0, glyph, bDisabled ? 1 : (bIsDropped && bIsHighlighted) ? 3 : 0);
    pDC->SetTextColor(oldText);
}

void CQXVPVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                             BOOL bIsHighlighted, CQXVPToolbarButton* /*pButton*/) {
    if (bIsDropped || bIsHighlighted) {
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, colorHighlightBorder);
    }
}

void CQXVPVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    pDC->FillRect(rect, &brushMenuLight);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, inner, bIsActive ? &brushHighlightFace : &brushBarBkgnd, nullptr);

    if (brushGripperHorz.GetSafeHandle() == nullptr) {
        CreateTearOffBrushes();
    }
    const int width = std::max(2 * MenuImageWidth(), 20);
    const int shorten = bIsActive ? 2 : 1;
    CRect strip(inner.CenterPoint().x - width / 2, inner.top + shorten,
                inner.CenterPoint().x - width / 2 + width, inner.bottom - shorten);
    const QXVGlobalData& data = GlobalDataInstance();
    const COLORREF oldText = pDC->SetTextColor(bIsActive ? data.colorBarDarkShadow : data.colorBarShadow);
    const COLORREF oldBk = pDC->SetBkColor(bIsActive ? colorHighlightFace : colorBarBkgnd);
    pDC->FillRect(strip, &brushGripperHorz);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
    if (bIsActive) {
        Frame(pDC, inner, data.colorBarDarkShadow);
    }
}

void CQXVPVisualManagerXP::OnFillButtonInterior(CDC* pDC, CQXVPToolbarButton* pButton, CRect rect,
                                                QXVButtonState state) {
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted) {
        return;
    }
    if (!ditherCheckedButtons) {
        return;
    }
    rect.right--;
    rect.bottom--;
    // An ordinary button's pressed state is its pressed style; it is not checked, so it gives up a
    // pixel on every side.
    CBrush* pBrush = state == ButtonsIsPressed ? &brushPressedFace : &brushHighlightFace;
    rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, pBrush, pButton);
}

void CQXVPVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CQXVPToolbarButton* /*pButton*/, CRect& rect,
                                              QXVButtonState state) {
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted) {
        return;
    }
    rect.right--;
    rect.bottom--;
    Frame(pDC, rect, colorHighlightBorder);
}

void CQXVPVisualManagerXP::OnHighlightMenuItem(CDC* pDC, CQXVPToolbarMenuButton* /*pButton*/, CRect rect,
                                               COLORREF& clrText) {
    OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
    Frame(pDC, rect, colorHighlightBorder);
    clrText = IsLight(colorHighlightFace, 129) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void CQXVPVisualManagerXP::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect& rectRarelyUsed) {
    rectRarelyUsed.left--;
    rectRarelyUsed.right = rectRarelyUsed.left + MenuImageWidth() + 2 * GetMenuButtonPadding() + 2;
    pDC->FillRect(rectRarelyUsed, &brushMenuRarelyUsed);
}

COLORREF CQXVPVisualManagerXP::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    if (!bIsSelected) {
        pDC->FillRect(rect, &brushMenuLight);
        CRect column = rect;
        column.right = column.left + MenuImageWidth() + GetMenuButtonPadding() + 2;
        pDC->FillRect(column, &brushBarBkgnd);
        return GlobalDataInstance().colorBarText;
    }
    if (ditherCheckedButtons) {
        rect.left = 0;
    }
    OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
    Frame(pDC, rect, colorHighlightBorder);
    return IsLight(colorHighlightFace, 129) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void CQXVPVisualManagerXP::OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL /*bHighlight*/) {
    const CSize size = LookGlyphSize();
    const BOOL black = IsLight(colorHighlightFace, 128);
    const CPoint at(rect.right - size.cx, rect.top + (rect.Height() - size.cy) / 2);
    DrawLookGlyphAt(pDC, 14, at, black ? 0 : 3);
    pDC->FillSolidRect(at.x - 1, rect.top + 2, 1, rect.Height() - 4,
                       black ? RGB(0, 0, 0) : RGB(255, 255, 255));
}

COLORREF CQXVPVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                                      CQXVPMiniFrameWnd* /*pFrameWnd*/, BOOL bActive) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(rectCaption, bActive ? &data.brushActiveCaption : &data.brushInactiveCaption);
    return data.colorCaptionText;
}

void CQXVPVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CQXVPBaseToolBar* /*pToolBar*/,
                                                       CRect rectBorder, CRect rectBorderSize) {
    FillBorderBands(pDC, rectBorder, rectBorderSize, &brushFloatBorder);
    CRect inner = rectBorder;
    inner.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom);
    inner.InflateRect(2, 2);
    FillBorderBands(pDC, inner, CRect(2, 2, 2, 2), &GlobalDataInstance().brushBarFace);
}

void CQXVPVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CQXVPAppBarWnd* /*pAppBarWnd*/, CRect rectBorder,
                                              CRect rectBorderSize) {
    FillBorderBands(pDC, rectBorder, rectBorderSize, &brushFloatBorder);
    CRect inner = rectBorder;
    inner.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom);
    inner.InflateRect(2, 2);
    FillBorderBands(pDC, inner, CRect(2, 2, 2, 2), &GlobalDataInstance().brushLight);
}

void CQXVPVisualManagerXP::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                       COLORREF& clrBaseGroupBorder) {
    clrBaseGroupBackground = colorBarBkgnd;
    clrBaseGroupBorder = colorMenuBorder;
}
