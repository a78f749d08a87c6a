#include "platform/gdi/DC.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookGlyphs.h"
#include "ui/foundation/VisualManager2003.h"

#include <algorithm>

namespace {

void FrameRect(CDC* pDC, const CRect& rect, COLORREF color) {
    pDC->Draw3dRect(rect, color, color);
}

} // namespace

void CQXVPVisualManager2003::OnFillBarBackground(CDC* pDC, CQXVPBaseControlBar* pBar, CRect rectClient,
                                                 CRect rectClip, BOOL bNCArea) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    const CRect rect = rectClip.IsRectEmpty() ? rectClient : rectClip;
    CQXVPDrawManager dm(*pDC);
    dm.FillGradient(rect, colorDockFirst, colorDockSecond, FALSE);
}

void CQXVPVisualManager2003::FillToolBarGradient(CDC* pDC, CRect rect, BOOL bHorz) {
    CQXVPDrawManager dm(*pDC);
    if (bHorz) {
        dm.FillGradient(rect, colorBarFirst, colorBarSecond, TRUE);
    } else {
        dm.FillGradient(rect, colorBarVertFirst, colorBarVertSecond, FALSE);
    }
}

void CQXVPVisualManager2003::PaintDockedToolBar(CDC* pDC, CRect rect, BOOL bHorz) {
    // The ends are one and two pixels shorter than the middle, which rounds them.
    CRect middle = rect;
    CRect start = rect;
    CRect end = rect;
    if (bHorz) {
        middle.DeflateRect(2, 0, 2, 1);
        start.right = middle.left;
        start.DeflateRect(0, 1, 0, 2);
        end.left = middle.right;
        end.right--;
        end.DeflateRect(0, 1, 0, 2);
    } else {
        middle.DeflateRect(0, 2, 1, 2);
        start.bottom = middle.top;
        start.DeflateRect(1, 0, 2, 0);
        end.top = middle.bottom;
        end.bottom--;
        end.DeflateRect(1, 0, 2, 0);
    }
    FillToolBarGradient(pDC, middle, bHorz);
    FillToolBarGradient(pDC, start, bHorz);
    FillToolBarGradient(pDC, end, bHorz);

    CPen pen(PS_SOLID, 1, colorToolBarBorder);
    CPen* pOld = pDC->SelectObject(&pen);
    if (bHorz) {
        pDC->MoveTo(rect.left + 2, rect.bottom - 1);
        pDC->LineTo(rect.right - 2, rect.bottom - 1);
        pDC->MoveTo(rect.right - 1, rect.top + 2);
        pDC->LineTo(rect.right - 1, rect.bottom - 2);
        pDC->SetPixel(rect.right - 2, rect.bottom - 2, colorToolBarBorder);
    } else {
        pDC->MoveTo(rect.right - 1, rect.top + 2);
        pDC->LineTo(rect.right - 1, rect.bottom - 2);
        pDC->MoveTo(rect.left + 2, rect.bottom - 1);
        pDC->LineTo(rect.right - 2, rect.bottom - 1);
        pDC->SetPixel(rect.right - 2, rect.bottom - 2, colorToolBarBorder);
    }
    pDC->SelectObject(pOld);

    pDC->SetPixel(rect.left, rect.top, colorToolBarCorner);
    pDC->SetPixel(rect.right - 1, rect.top, colorToolBarCorner);
    pDC->SetPixel(rect.left, rect.bottom - 1, colorToolBarCorner);
    pDC->SetPixel(rect.right - 1, rect.bottom - 1, colorToolBarCorner);
    pDC->SetPixel(rect.left + 1, rect.top + 1, colorToolBarCornerInner);
    pDC->SetPixel(rect.right - 2, rect.top + 1, colorToolBarCornerInner);
}

void CQXVPVisualManager2003::DrawToolBarSeparator(CDC* pDC, CRect rect, BOOL bHorz, int nButtonExtent,
                                                  int nImageExtent) {
    const int shorten = std::max(0, (nButtonExtent - nImageExtent) / 2);
    CPen* pOld = pDC->SelectObject(&penSeparator);
    if (bHorz) {
        rect.DeflateRect(0, shorten);
        const int x = rect.left + rect.Width() / 2 - 1;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom - 1);
        pDC->SelectObject(&penSeparatorLight);
        pDC->MoveTo(x + 1, rect.top + 1);
        pDC->LineTo(x + 1, rect.bottom);
    } else {
        rect.DeflateRect(shorten, 0);
        const int y = rect.top + rect.Height() / 2 - 1;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right - 1, y);
        pDC->SelectObject(&penSeparatorLight);
        pDC->MoveTo(rect.left + 1, y + 1);
        pDC->LineTo(rect.right, y + 1);
    }
    pDC->SelectObject(pOld);
}

void CQXVPVisualManager2003::OnDrawBarBorder(CDC* pDC, CQXVPBaseControlBar* pBar, CRect& rect) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawBarBorder(pDC, pBar, rect);
    }
}

void CQXVPVisualManager2003::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                                              CQXVPBaseControlBar* pBar) {
    if (GlobalDataInstance().bitsPerPixel <= 8) {
        CQXVPVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    // The dots run along the last four pixels across the bar.
    const int start = bHorz ? rectGripper.top : rectGripper.left;
    const int length = bHorz ? rectGripper.Height() : rectGripper.Width();
    const int across = bHorz ? rectGripper.right - 4 : rectGripper.bottom - 4;
    const int count = (length - 4) / 4;
    if (count < 1) {
        return;
    }
    const COLORREF light = GlobalDataInstance().colorBtnHighlight;
    int along = start + (length - 4 * count) / 2;
    for (int i = 0; i < count; i++, along += 4) {
        const int x = bHorz ? across : along;
        const int y = bHorz ? along : across;
        pDC->FillSolidRect(x + 1, y + 1, 2, 2, light);
        pDC->FillSolidRect(x, y, 2, 2, colorGripperDots);
    }
}

COLORREF CQXVPVisualManager2003::OnFillBarCaption(CDC* pDC, CQXVPDockingControlBar* pBar, BOOL bActive,
                                                  CRect rectCaption, CRect rectButtons) {
    if (!IsRichColor()) {
        return CQXVPVisualManagerXP::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    }
    CQXVPDrawManager dm(*pDC);
    if (bActive) {
        dm.FillGradient(rectCaption, colorHighlightSecond, colorHighlightFirst, TRUE);
    } else {
        dm.FillGradient(rectCaption, colorBarFirst, colorBarSecond, TRUE);
    }
    return GlobalDataInstance().colorBarText;
}

void CQXVPVisualManager2003::OnDrawCaptionBarBorder(CDC* pDC, CQXVPCaptionBar* /*pBar*/, CRect rect,
                                                    COLORREF clrBarBorder, BOOL bFlatBorder) {
    pDC->FillSolidRect(rect, clrBarBorder == static_cast<COLORREF>(-1) ? GlobalDataInstance().colorBarFace
                                                                       : clrBarBorder);
    if (!bFlatBorder) {
        pDC->Draw3dRect(rect, colorDockSecond, colorToolBarBorder);
    }
}

void CQXVPVisualManager2003::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    pDC->FillRect(rect, &brushMenuLight);
    rect.DeflateRect(1, 1);
    if (bIsActive) {
        OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
    } else {
        pDC->FillRect(rect, &brushBarFace2003);
    }
    FrameRect(pDC, rect, colorMenuBorder);
}

void CQXVPVisualManager2003::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect& rectRarelyUsed) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnHighlightRarelyUsedMenuItems(pDC, rectRarelyUsed);
        return;
    }
    rectRarelyUsed.left--;
    rectRarelyUsed.right = rectRarelyUsed.left + 2 * GetMenuButtonPadding() + MenuImageWidth() + 2;
    CQXVPDrawManager dm(*pDC);
    dm.FillGradient(rectRarelyUsed, colorMenuRarelyUsed, colorBarFirst, FALSE);
}

void CQXVPVisualManager2003::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, QXVButtonState state) {
    if (IsRichColor()) {
        const CPoint centre = rect.CenterPoint();
        const CRect ring(centre.x + 1 - 8, centre.y + 1 - 8, centre.x + 1 + 8, centre.y + 1 + 8);
        CQXVPDrawManager dm(*pDC);
        dm.DrawGradientRing(ring, colorBarFirst, colorMenuLight, static_cast<COLORREF>(-1), 45, 8,
                            static_cast<COLORREF>(-1));
    }
    CQXVPVisualManagerXP::OnDrawShowAllMenuItems(pDC, rect, state);
}

void CQXVPVisualManager2003::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                   CQXVPToolbarButton* pButton) {
    if (!isThemedLook || !IsRichColor()) {
        CQXVPVisualManagerXP::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    // An ordinary button is not a menu item, and its own orientation is horizontal.
    COLORREF first = 0;
    COLORREF second = 0;
    if (pBrush == &brushHighlightFace) {
        first = colorHighlightSecond;
        second = colorHighlightFirst;
    } else if (pBrush == &brushPressedFace) {
        first = colorHighlightDnSecond;
        second = colorHighlightDnFirst;
    } else if (pBrush == &brushCheckedFace) {
        first = colorHighlightCheckedSecond;
        second = colorHighlightCheckedFirst;
    } else {
        CQXVPVisualManagerXP::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    CQXVPDrawManager dm(*pDC);
    dm.FillGradient(rect, first, second, TRUE);
}

void CQXVPVisualManager2003::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CQXVPToolbarButton* pButton) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted,
                                                    pButton);
        return;
    }
    if (bDisabled || (!bIsDropped && !bIsHighlighted)) {
        CQXVPDrawManager dm(*pDC);
        dm.FillGradient(rect, colorBarFirst, colorBarSecond, TRUE);
        FrameRect(pDC, rect, GlobalDataInstance().colorWindow);
    } else {
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &brushPressedFace : &brushHighlightFace, pButton);
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), colorHighlightBorder);
    }
    DrawLookGlyph(pDC, 0, rect, bDisabled ? 1 : 0);
}

void CQXVPVisualManager2003::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CQXVPToolbarButton* pButton) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    if (!bIsDropped && !bIsHighlighted && !bDisabled) {
        return;
    }
    rect.DeflateRect(1, 1);
    FrameRect(pDC, rect, bDisabled ? GlobalDataInstance().colorBtnShadow : colorHighlightBorder);
}

COLORREF CQXVPVisualManager2003::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    if (!IsRichColor()) {
        return CQXVPVisualManagerXP::OnFillCommandsListBackground(pDC, rect, bIsSelected);
    }
    if (!bIsSelected) {
        pDC->FillRect(rect, &brushMenuLight);
        CRect column = rect;
        column.right = column.left + 2 + GetMenuButtonPadding() + MenuImageWidth();
        CQXVPDrawManager dm(*pDC);
        dm.FillGradient(column, colorBarSecond, colorBarFirst, FALSE);
        return GlobalDataInstance().colorBarText;
    }
    const COLORREF fill =
        colorMenuItemHighlight == static_cast<COLORREF>(-1) ? colorHighlightFace : colorMenuItemHighlight;
    pDC->FillSolidRect(rect, fill);
    FrameRect(pDC, rect, colorHighlightBorder);
    const bool dark = GetRValue(fill) < 129 || GetGValue(fill) < 129 || GetBValue(fill) < 129;
    return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CQXVPVisualManager2003::OnFillMenuItemHighlight(CDC* pDC, CRect rect) {
    if (GlobalDataInstance().highContrastBlack) {
        pDC->FillRect(rect, &brushBarBkgnd);
    } else {
        pDC->FillSolidRect(rect, colorBarSecond);
    }
    FrameRect(pDC, rect, colorMenuBorder);
}
