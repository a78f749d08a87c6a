#include "platform/afx/WindowDC.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookGlyphs.h"
#include "ui/foundation/VisualManager2003.h"

namespace {

using DM = CQXVPDrawManager;

void FrameRect(CDC* pDC, const CRect& rect, COLORREF color) {
    pDC->Draw3dRect(rect, color, color);
}

} // namespace

void CQXVPVisualManager2003::OnFillTabArea(CDC* pDC, CQXVPBaseTabWnd* pTabWnd, CRect rect) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillTabArea(pDC, pTabWnd, rect);
        return;
    }
    DM dm(*pDC);
    dm.FillGradient(rect, colorBarSecond, colorBarFirst, TRUE);
}

void CQXVPVisualManager2003::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                       const CQXVPBaseTabWnd* pTabWnd) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    if (!bIsActive) {
        return;
    }
    const COLORREF c = DM::ScaleColor(colorDockFirst, 95);
    DM dm(*pDC);
    dm.FillGradient(rectFill, c, DM::ScaleColor(c, 130), TRUE);
}

void CQXVPVisualManager2003::GetTabFrameColors(const CQXVPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                               COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                               COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                               CBrush*& pbrBlack) {
    CQXVPVisualManagerXP::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                            clrLight, pbrFace, pbrBlack);
    if (!IsRichColor()) {
        return;
    }
    const QXVGlobalData& data = GlobalDataInstance();
    clrFace = RGB(255, 255, 255);
    clrDark = data.colorBarShadow;
    clrBlack = data.colorBarDarkShadow;
    clrHighlight = data.colorBarLight;
    clrDarkShadow = data.colorBarShadow;
    clrLight = data.colorBarFace;
}

void CQXVPVisualManager2003::OnDrawStatusBarProgress(CDC* pDC, CQXVPStatusBar* pStatusBar, CRect rectProgress,
                                                     int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                                     COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                     BOOL bProgressText) {
    if (!DrawStatusBarProgress(pDC, nullptr, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                               clrProgressBarDest, clrProgressText, bProgressText)) {
        CQXVPVisualManagerXP::OnDrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal,
                                                      nProgressCurr, clrBar, clrProgressBarDest,
                                                      clrProgressText, bProgressText);
    }
}

void CQXVPVisualManager2003::OnDrawStatusBarSizeBox(CDC* pDC, CQXVPStatusBar* pStatBar, CRect rectSizeBox) {
    if (!DrawThemePart(ThemeScrollBar, pDC, SBP_SIZEBOX, 1, rectSizeBox)) {
        CQXVPVisualManagerXP::OnDrawStatusBarSizeBox(pDC, pStatBar, rectSizeBox);
    }
}

void CQXVPVisualManager2003::OnDrawHeaderCtrlBorder(CQXVPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect,
                                                    BOOL bIsPressed, BOOL bIsHighlighted) {
    const int nState = bIsPressed ? HIS_PRESSED : bIsHighlighted ? HIS_HOT : HIS_NORMAL;
    if (!DrawThemePart(ThemeHeader, pDC, HP_HEADERITEM, nState, rect)) {
        CQXVPVisualManagerXP::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
    }
}

void CQXVPVisualManager2003::OnDrawControlBorder(CWnd* pWndCtrl) {
    COLORREF border = 0;
    if (pWndCtrl == nullptr || !ReadThemeColor(ThemeComboBox, 5, 0, TMT_BORDERCOLOR, &border)) {
        CQXVPVisualManagerXP::OnDrawControlBorder(pWndCtrl);
        return;
    }
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    FrameRect(&dc, rect, border);
}

void CQXVPVisualManager2003::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) {
    if (!DrawThemePart(ThemeTreeView, pDC, TVP_GLYPH, bIsOpened ? GLPS_OPENED : GLPS_CLOSED, rect)) {
        CQXVPVisualManagerXP::OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
    }
}

BOOL CQXVPVisualManager2003::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQXVPToolBarImages* /*pImages*/,
                                                    int nState, UINT /*nButton*/) {
    // Whether a key belongs to the calculator's special group is the calculator's to say; an
    // ordinary key gets the bar gradient.
    if (nState == 1 || nState == 2) {
        OnFillHighlightedArea(pDC, rect, nState == 1 ? &brushPressedFace : &brushHighlightFace, nullptr);
    } else {
        DM dm(*pDC);
        dm.FillGradient(rect, colorBarFirst, colorBarSecond, TRUE);
    }
    FrameRect(pDC, rect, colorBarFirst);
    return TRUE;
}

BOOL CQXVPVisualManager2003::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/,
                                                     BOOL /*bMem*/, CQXVPCalculator* /*pCalculator*/) {
    pDC->FillRect(rect, &GlobalDataInstance().brushWindow);
    FrameRect(pDC, rect, colorBarFirst);
    return TRUE;
}

BOOL CQXVPVisualManager2003::OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit* /*pEdit*/, int nState,
                                                COLORREF& /*clrText*/) {
    rect.top--;
    rect.right++;
    rect.bottom++;
    if (nState == 1 || nState == 2) {
        OnFillHighlightedArea(pDC, rect, nState == 1 ? &brushPressedFace : &brushHighlightFace, nullptr);
        FrameRect(pDC, rect, colorBarFirst);
    } else {
        const QXVGlobalData& data = GlobalDataInstance();
        DM dm(*pDC);
        dm.FillGradient(rect, data.colorBtnFace, data.colorBtnHighlight, TRUE);
        FrameRect(pDC, rect, data.colorBarHighlight);
    }
    return TRUE;
}

void CQXVPVisualManager2003::OnFillOutlookScrollButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                       BOOL bIsPressed, COLORREF& clrText) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillOutlookScrollButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
        return;
    }
    DM dm(*pDC);
    if (bIsPressed) {
        dm.FillGradient(rect, colorHighlightDnSecond, colorHighlightDnFirst, TRUE);
    } else if (bIsHighlighted) {
        dm.FillGradient(rect, colorHighlightSecond, colorHighlightFirst, TRUE);
    } else {
        dm.FillGradient(rect, colorDockFirst, colorDockSecond, TRUE);
    }
    clrText = GlobalDataInstance().colorBtnText;
}

void CQXVPVisualManager2003::OnDrawOutlookScrollButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                             BOOL bIsPressed) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawOutlookScrollButtonBorder(pDC, rect, bIsHighlighted, bIsPressed);
        return;
    }
    pDC->Draw3dRect(rect, GlobalDataInstance().colorBtnHighlight, colorGripperDots);
}

void CQXVPVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawOutlookBarSplitter(pDC, rectSplitter);
        return;
    }
    DM dm(*pDC);
    dm.FillGradient(rectSplitter, colorCaptionBarSecond, colorCaptionBarFirst, TRUE);
    const int dot = (rectSplitter.Height() - 3) / 2;
    const int step = rectSplitter.Height() - 3;
    if (dot < 1) {
        return;
    }
    const int count = 10;
    int x = rectSplitter.CenterPoint().x - (count * step) / 2;
    const int y = rectSplitter.top + 2;
    const COLORREF light = GlobalDataInstance().colorBtnHighlight;
    for (int i = 0; i < count; i++, x += step) {
        pDC->FillSolidRect(x + 1, y + 1, dot, dot, light);
        pDC->FillSolidRect(x, y, dot, dot, colorGripperDots);
    }
}

void CQXVPVisualManager2003::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    DM dm(*pDC);
    dm.FillGradient(rectCaption, colorCaptionBarSecond, colorCaptionBarFirst, TRUE);
    clrText = GlobalDataInstance().colorBarHighlight;
}

void CQXVPVisualManager2003::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect,
                                                            CQXVPAutoHideButton* pButton) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillAutoHideButtonBackground(pDC, rect, pButton);
        return;
    }
    // An ordinary button lies on a horizontal strip and its bar is not the active one.
    DM dm(*pDC);
    dm.FillGradient(rect, colorDockSecond, colorDockFirst, TRUE);
}

void CQXVPVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillTasksPaneBackground(pDC, rectWorkArea);
        return;
    }
    DM dm(*pDC);
    dm.FillGradient(rectWorkArea, colorTasksPaneFirst, colorTasksPaneSecond, TRUE);
}

void CQXVPVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
        return;
    }
    DM dm(*pDC);
    if (bSpecial) {
        dm.FillGradient(rect, colorTasksSpecialCaptionFirst, colorTasksSpecialCaptionSecond, TRUE);
    } else {
        dm.FillGradient(rect, colorTasksInteriorSecond, colorTasksInteriorFirst, TRUE);
    }
}

void CQXVPVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL /*bSpecial*/,
                                                        BOOL /*bNoTitle*/) {
    CPen* pOldPen = pDC->SelectObject(&penTasksBorder);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rect);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CQXVPVisualManager2003::OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                                         BOOL bIsHighlighted) {
    CRect back = rect;
    back.top -= nExtraHeight;
    pDC->FillRect(back, &GlobalDataInstance().brushBarFace);
    if (bIsHighlighted) {
        const COLORREF fill = !IsRichColor() ? GlobalDataInstance().colorWindow
                              : colorMenuItemHighlight == static_cast<COLORREF>(-1) ? colorHighlightFace
                                                                                    : colorMenuItemHighlight;
        pDC->FillSolidRect(rect, fill);
        FrameRect(pDC, rect, colorHighlightBorder);
    } else {
        FrameRect(pDC, rect, GlobalDataInstance().colorBarShadow);
    }
    DrawLookGlyph(pDC, iGlyph, rect, 0);
}
