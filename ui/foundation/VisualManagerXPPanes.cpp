#include "platform/gdi/DC.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookGlyphs.h"
#include "ui/foundation/VisualManagerXP.h"

void CQXVPVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CQXVPStatusBar* /*pBar*/, CRect rectPane,
                                                     UINT /*uiID*/, UINT nStyle) {
    if (nStyle & 0x100) {
        return;
    }
    if (nStyle & 0x200) {
        CQXVPDrawManager dm(*pDC);
        dm.HighlightRect(rectPane);
    }
    Frame(pDC, rectPane, colorPaneBorder);
}

void CQXVPVisualManagerXP::OnFillTabArea(CDC* pDC, CQXVPBaseTabWnd* /*pTabWnd*/, CRect rect) {
    pDC->FillRect(rect, &brushTabBack);
}

void CQXVPVisualManagerXP::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int /*iTab*/, BOOL bIsActive,
                                     const CQXVPBaseTabWnd* /*pTabWnd*/) {
    if (bIsActive) {
        pDC->FillRect(rectFill, pbrFill);
    }
}

void CQXVPVisualManagerXP::OnEraseTabsButton(CDC* pDC, CRect rect, CQXVPButton* /*pButton*/,
                                             CQXVPBaseTabWnd* /*pTabWnd*/) {
    pDC->FillRect(rect, &brushTabBack);
}

void CQXVPVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL /*bSpecial*/) {
    CPen* pOld = pDC->SelectObject(&GlobalDataInstance().penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOld);
}

void CQXVPVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC*, CRect, BOOL, BOOL) {}

void CQXVPVisualManagerXP::OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                                       BOOL bIsHighlighted) {
    CRect back = rect;
    back.top -= nExtraHeight;
    pDC->FillRect(back, &GlobalDataInstance().brushWindow);
    if (bIsHighlighted) {
        pDC->FillRect(rect, &brushHighlightFace);
        Frame(pDC, rect, colorHighlightBorder);
    }
    DrawLookGlyph(pDC, iGlyph, rect, 0);
}

void CQXVPVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect rect) {
    Frame(pDC, rect, GlobalDataInstance().colorBarShadow);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, GlobalDataInstance().colorBarFace);
}

void CQXVPVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect& rect) {
    Frame(pDC, rect, GlobalDataInstance().colorBarFace);
}

void CQXVPVisualManagerXP::OnFillCalendarBarWeekColumn(CDC* pDC, const CRect& rect, COLORREF& clrText,
                                                       COLORREF& clrTextSelected) {
    pDC->FillRect(rect, &brushBarBkgnd);
    clrText = GlobalDataInstance().colorBarText;
    clrTextSelected = GlobalDataInstance().colorGrayText;
}

COLORREF CQXVPVisualManagerXP::OnFillCalendarBarCaption(CDC* pDC, const CRect& rect) {
    pDC->FillRect(rect, &brushBarBkgnd);
    CPen* pOld = pDC->SelectObject(&penSeparator);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOld);
    return GlobalDataInstance().colorBarText;
}

COLORREF CQXVPVisualManagerXP::GetAutoHideButtonTextColor(CQXVPAutoHideButton* /*pButton*/) {
    return GlobalDataInstance().colorBtnDarkShadow;
}

BOOL CQXVPVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQXVPToolBarImages* /*pImages*/,
                                                  int nState, UINT /*nButton*/) {
    if (nState == 1) {
        OnFillHighlightedArea(pDC, rect, &brushPressedFace, nullptr);
        pDC->SetTextColor(GlobalDataInstance().colorWindow);
    } else if (nState == 2) {
        OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
    }
    Frame(pDC, rect, colorHighlightBorder);
    return TRUE;
}

BOOL CQXVPVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/,
                                                   BOOL /*bMem*/, CQXVPCalculator* /*pCalculator*/) {
    pDC->FillRect(rect, &GlobalDataInstance().brushWindow);
    Frame(pDC, rect, colorHighlightBorder);
    return TRUE;
}

BOOL CQXVPVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit* /*pEdit*/, int nState,
                                              COLORREF& clrText) {
    CRect frame = rect;
    frame.top--;
    frame.right++;
    frame.bottom++;
    if (nState == 1) {
        OnFillHighlightedArea(pDC, rect, &brushPressedFace, nullptr);
        Frame(pDC, frame, colorHighlightBorder);
        clrText = GlobalDataInstance().colorWindow;
    } else if (nState == 2) {
        OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
        Frame(pDC, frame, colorHighlightBorder);
    } else {
        pDC->FillRect(rect, &GlobalDataInstance().brushBtnFace);
        Frame(pDC, rect, GlobalDataInstance().colorBarHighlight);
    }
    return TRUE;
}

void CQXVPVisualManagerXP::OnDrawSpinButton(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                            CQXVPSpinButtonCtrl* /*pSpinCtrl*/) {
    // The orientation flag says horizontal: halves side by side, else one above the other.
    CRect halves[2] = {rectSpin, rectSpin};
    if (bOrientation) {
        halves[0].right = halves[1].left = rectSpin.left + rectSpin.Width() / 2;
    } else {
        halves[0].bottom = halves[1].top = rectSpin.top + rectSpin.Height() / 2;
    }
    const int glyphs[2] = {bOrientation ? 9 : 7, bOrientation ? 1 : 0};
    const BOOL bDisabled = (nState & 0x10) != 0;
    for (int i = 0; i < 2; i++) {
        const BOOL bPressed = (nState & 0x03) == i + 1;
        const BOOL bHighlighted = (nState & (i == 0 ? 0x04 : 0x08)) != 0;
        if (bPressed) {
            OnFillHighlightedArea(pDC, halves[i], &brushPressedFace, nullptr);
        } else if (bHighlighted) {
            OnFillHighlightedArea(pDC, halves[i], &brushHighlightFace, nullptr);
        } else {
            pDC->FillRect(halves[i], &GlobalDataInstance().brushBarFace);
            Frame(pDC, halves[i], GlobalDataInstance().colorBarHighlight);
        }
        DrawLookGlyph(pDC, glyphs[i], halves[i], bDisabled ? 1 : 0);
        if (bHighlighted) {
            Frame(pDC, halves[i], colorHighlightBorder);
        }
    }
}
