/*
 * Paints tab strips, status bar parts, calculator and edit buttons, shortcut bars, auto-hide
 * buttons and task panes. Gradient methods mostly fall back to CQXVPVisualManagerXP when
 * IsRichColor is false, while those for themed parts call DrawThemePart first and fall back when
 * it fails. The tab methods work from QXVTabFacts, whose shape decides which of them take part,
 * and a value of CLR_NONE there means that no colour of the tab's own is set. Methods that clip or
 * shift the device context save it first and restore it before they return.
 */
#include "platform/afx/WindowDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageListApi.h"
#include "platform/gdi/Rgn.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManager2003.h"

namespace {

using DM = CQXVPDrawManager;
} // namespace

void CQXVPVisualManager2003::FillTabArea(CDC* pDC, const QXVTabFacts& tabs, CRect rect) {
    // Tabs in a dialog get the button face before colour depth or shape is considered.
    if (tabs.isDialogTab) {
        pDC->FillRect(rect, &GlobalDataInstance().brushBtnFace);
        return;
    }
    if (!IsRichColor() || tabs.shape == QXVTabFacts::Shape::Flat) {
        CQXVPVisualManagerXP::FillTabArea(pDC, tabs, rect);
        return;
    }
    DM dm(*pDC);
    // The two colours change places with the side of the strip, so that the gradient is mirrored
    // for tabs at the bottom.
    if (tabs.atBottom)
        dm.FillGradient(rect, colorBarFirst, colorBarSecond, TRUE);
    else
        dm.FillGradient(rect, colorBarSecond, colorBarFirst, TRUE);
}

// Fills the frame around the pages and returns TRUE once it has painted; otherwise the base class
// decides the result.
BOOL CQXVPVisualManager2003::EraseTabsFrame(CDC* pDC, CRect rect, const QXVTabFacts& tabs) {
    if (!IsRichColor() || tabs.shape == QXVTabFacts::Shape::Flat)
        return CQXVPVisualManagerXP::EraseTabsFrame(pDC, rect, tabs);
    // The active tab's own colour is preferred, so the frame matches it. Without one, Style4 and
    // Style5 use white and the other shapes the dock colour.
    COLORREF color = tabs.activeTabBackground;
    if (color == CLR_NONE) {
        const BOOL white =
            tabs.shape == QXVTabFacts::Shape::Style4 || tabs.shape == QXVTabFacts::Shape::Style5;
        color = white ? RGB(255, 255, 255) : colorDockFirst;
    }
    const COLORREF light = DM::ScaleColor(color, 130);
    DM dm(*pDC);
    dm.FillGradient4(rect, tabs.atBottom ? light : color, tabs.atBottom ? color : light, 45);
    return TRUE;
}

// Tabs with a colour of their own always get a gradient of it. Without one, an active Style5 or
// Style6 tab is filled with the window colour and an inactive one gets the dock gradient, while in
// the other shapes it is the active tab that gets the gradient and an inactive one is left
// unpainted.
void CQXVPVisualManager2003::FillTab(CDC* pDC, const QXVTabFacts& tab, CRect rectFill, CBrush* pbrFill,
                                     BOOL bIsActive) {
    if (!IsRichColor() || tab.shape == QXVTabFacts::Shape::Flat) {
        CQXVPVisualManagerXP::FillTab(pDC, tab, rectFill, pbrFill, bIsActive);
        return;
    }
    const BOOL ownColor = tab.tabBackground != CLR_NONE;
    if (!ownColor) {
        const BOOL windowActive =
            tab.shape == QXVTabFacts::Shape::Style5 || tab.shape == QXVTabFacts::Shape::Style6;
        if (windowActive && bIsActive) {
            pDC->FillRect(rectFill, &GlobalDataInstance().brushWindow);
            return;
        }
        // The background already under an inactive tab of these shapes stays visible.
        if (!windowActive && !bIsActive)
            return;
    }
    const COLORREF c = ownColor ? tab.tabBackground : DM::ScaleColor(colorDockFirst, 95);
    const COLORREF light = DM::ScaleColor(c, 130);
    DM dm(*pDC);
    dm.FillGradient(rectFill, tab.atBottom ? light : c, tab.atBottom ? c : light, TRUE);
}

void CQXVPVisualManager2003::GetTabFrameColors(const CQXVPTabsSubject* pTabWnd, COLORREF& clrDark,
                                               COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                               COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                               CBrush*& pbrBlack) {
    // The base class fills all outputs first, because the early return below changes none of them
    // and the two brushes are not set here at all.
    CQXVPVisualManagerXP::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                            clrLight, pbrFace, pbrBlack);
    const QXVTabFacts tabs = TabFactsOf(pTabWnd, -1);
    if (!IsRichColor() || tabs.shape == QXVTabFacts::Shape::Style4) {
        return;
    }
    const QXVGlobalData& data = GlobalDataInstance();
    // When the active tab has its own background, clrFace keeps the value from the base class.
    if (tabs.activeTabBackground == CLR_NONE)
        clrFace = RGB(255, 255, 255);
    clrDark = data.colorBarShadow;
    clrBlack = data.colorBarDarkShadow;
    clrHighlight = data.colorBarLight;
    clrDarkShadow = data.colorBarShadow;
    clrLight = data.colorBarFace;
}

void CQXVPVisualManager2003::EraseTabsButton(CDC* pDC, CRect rect, const QXVTabFacts& tabs) {
    if (!tabs.isTabWnd || tabs.shape == QXVTabFacts::Shape::Flat || !IsRichColor()) {
        CQXVPVisualManagerXP::EraseTabsButton(pDC, rect, tabs);
        return;
    }
    // The button shows the strip behind it: the client cut at the tab strip, in the button's
    // coordinates.
    CRect area = tabs.clientRect;
    if (tabs.atBottom)
        area.top = tabs.tabsRect.top;
    else
        area.bottom = tabs.tabsRect.bottom;
    // Moves the strip so that the button's corner is at the origin; the viewport shift below moves
    // it back by the same amount. For a button at x 200 and a client from 0, area starts at -200
    // and is drawn at 0 again, so the gradient lines up with the strip.
    area.OffsetRect(-rect.left, -rect.top);
    const int saved = pDC->SaveDC();
    // The clip has to be set before the origin moves, because rect is still in the old
    // coordinates.
    pDC->IntersectClipRect(&rect);
    pDC->OffsetViewportOrg(rect.left, rect.top);
    FillTabArea(pDC, tabs, area);
    pDC->RestoreDC(saved);
}

// Draws a Style4 tab with a slanted left side: gradient clipped to the shape, outline, inner
// edges, the opening towards the page, then the content. Each step paints over the one before, so
// their order matters.
void CQXVPVisualManager2003::DrawTab(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL bIsActive,
                                     const QXVTabColors& colors) {
    if (tab.shape != QXVTabFacts::Shape::Style4 || !IsRichColor()) {
        CQXVPVisualManagerXP::DrawTab(pDC, tab, rectTab, bIsActive, colors);
        return;
    }
    const CRect& strip = tab.tabsRect;
    int T = rectTab.top;
    int B = rectTab.bottom;
    const int L = rectTab.left;
    const int R = rectTab.right;
    const int h = B - T;
    // An inactive tab other than the first needs its slanted part to fit as well. With a height of
    // 20 it is skipped once L + 30 passes the strip's right edge, but an active or first tab only
    // once L + 10 does.
    const int lead = (tab.tab != 0 && !bIsActive) ? h : 0;
    if (L + 10 + lead > strip.right || R - 10 <= strip.left)
        return;

    // The lower bound keeps a hotTab of -1, with no hot tab, from matching a tab index of -1.
    const BOOL hot = tab.hotTab >= 0 && tab.tab == tab.hotTab;
    COLORREF c = tab.tabBackground;
    if (c == CLR_NONE && bIsActive)
        c = RGB(255, 255, 255);
    // CLR_NONE has the same value as a COLORREF of -1, so a hot tab with no menu highlight colour
    // set falls through to the bar gradient below, as does an inactive tab without its own colour.
    const COLORREF fill = hot ? colorMenuItemHighlight : c;
    if (tab.atBottom) {
        T--;
        B--;
    }
    // Built for a tab above its page, counted from the lower left. With L 0, T 0 and B 20 it runs
    // (0,20), (2,19), (4,18), then at 45 degrees to (20,2) and (24,0), and on to the right side.
    CPoint points[] = {{L, B},         {L + 2, B - 1}, {L + 4, B - 2}, {L + h, T + 2},
                       {L + h + 4, T}, {R - 2, T},     {R, T + 2},     {R, B}};
    BOOL clipped = FALSE;
    for (CPoint& point : points) {
        // Points past the strip are pulled back to its right edge, which cuts the tab off upright
        // there.
        if (point.x > strip.right) {
            point.x = strip.right;
            clipped = TRUE;
        }
        // Flips the shape upside down for tabs at the bottom: T becomes B and the reverse.
        if (tab.atBottom)
            point.y = T + B - point.y;
    }

    COLORREF first = fill == CLR_NONE ? colorBarFirst : fill;
    COLORREF second = fill == CLR_NONE ? colorBarSecond : DM::ScaleColor(fill, 150);
    CRect fillRect(L, T, R, B);
    if (tab.atBottom) {
        // The gradient turns over together with the shape. The offset makes up for the row that T
        // and B were moved up, for the fill only.
        std::swap(first, second);
        fillRect.OffsetRect(0, 1);
    }
    const int saved = pDC->SaveDC();
    CRgn shape;
    shape.CreatePolygonRgn(points, 8, WINDING);
    // This replaces the current clip region instead of narrowing it, so the restore after the fill
    // is needed to get the caller's back.
    pDC->SelectClipRgn(&shape);
    DM dm(*pDC);
    dm.FillGradient(fillRect, first, second, TRUE);
    pDC->RestoreDC(saved);

    const QXVGlobalData& data = GlobalDataInstance();
    CPen outline(PS_SOLID, 1, data.colorBarDarkShadow);
    CPen* pOldPen = pDC->SelectObject(&outline);
    // With an empty brush Polygon draws just the outline and keeps the gradient inside.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Polygon(points, 8);
    pDC->SelectObject(static_cast<CBrush*>(pOldBrush));
    if (clipped) {
        pDC->MoveTo(strip.right, T);
        pDC->LineTo(strip.right, B);
    }
    CPen light(PS_SOLID, 1, hot ? data.colorBarDarkShadow : data.colorBarHighlight);
    CPen shadow(PS_SOLID, 1, data.colorBarShadow);
    // The inner light and shadow lines are drawn only for tabs above the page. The short steps at
    // the top of the slope rely on LineTo leaving out its end point.
    if (!tab.atBottom) {
        pDC->SelectObject(&light);
        pDC->MoveTo(L + 4, B - 1);
        pDC->LineTo(L + h + 1, T + 2);
        pDC->MoveTo(L + h + 1, T + 3);
        pDC->LineTo(L + h + 2, T + 3);
        pDC->MoveTo(L + h + 2, T + 2);
        pDC->LineTo(L + h + 4, T + 2);
        pDC->MoveTo(L + h + 4, T + 1);
        pDC->LineTo(R - 1, T + 1);
        // The shadow pen stays selected for the right edge below. An active or cut-off tab
        // therefore has that edge in the light pen.
        if (!bIsActive && !clipped) {
            pDC->SelectObject(&shadow);
            pDC->MoveTo(R - 2, T + 1);
            pDC->LineTo(R - 1, T + 1);
        }
        pDC->MoveTo(R - 1, T + 2);
        pDC->LineTo(R - 1, B);
    }
    // Done before the local pens go out of scope, as a selected pen must not be deleted.
    pDC->SelectObject(pOldPen);

    // Covers the outline on the side of the page with c instead of fill, so the opening keeps the
    // tab's own colour even while it is hot. In an active tab c is never CLR_NONE, since white was
    // put in above.
    if (bIsActive) {
        // The active tab opens into its page.
        if (tab.atBottom)
            pDC->FillSolidRect(L + 1, T, R - (L + 1), 1, c);
        else
            pDC->FillSolidRect(L + 2, B, std::min(R + 1, static_cast<int>(strip.right)) - (L + 2), 1, c);
    }

    // The text starts where the slope ends and stays two pixels clear of the strip's right edge,
    // so a cut-off tab shows shortened content.
    CRect content(tab.atBottom ? L + h + 4 : L + h, T, tab.atBottom ? R : R - 4, B);
    content.right = std::min(content.right, strip.right - 2);
    const COLORREF oldText = pDC->GetTextColor();
    // The tab's own text colour is used only while it is inactive. The previous colour is put back
    // after drawing in either case.
    if (!bIsActive && tab.tabTextColor != CLR_NONE)
        pDC->SetTextColor(tab.tabTextColor);
    DrawTabContent(pDC, tab, content, bIsActive, CLR_NONE);
    pDC->SetTextColor(oldText);
}

// The base class is the fallback for when DrawStatusBarProgress returns FALSE, and only the
// fallback is given the status bar itself.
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

void CQXVPVisualManager2003::OnDrawHeaderCtrlBorder(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect& rect,
                                                    BOOL bIsPressed, BOOL bIsHighlighted) {
    // Pressed wins over highlighted when both are set.
    const int nState = bIsPressed ? HIS_PRESSED : bIsHighlighted ? HIS_HOT : HIS_NORMAL;
    if (!DrawThemePart(ThemeHeader, pDC, HP_HEADERITEM, nState, rect)) {
        CQXVPVisualManagerXP::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
    }
}

void CQXVPVisualManager2003::OnDrawControlBorder(CWnd* pWndCtrl) {
    COLORREF border = 0;
    // The null test comes first, so the theme colour is read only for a real control. border holds
    // a usable value only after ReadThemeColor has succeeded.
    if (pWndCtrl == nullptr || !ReadThemeColor(ThemeComboBox, 5, 0, TMT_BORDERCOLOR, &border)) {
        CQXVPVisualManagerXP::OnDrawControlBorder(pWndCtrl);
        return;
    }
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(rect);
    // A window DC has its origin at the window's corner, while GetWindowRect answers in screen
    // coordinates. A control at (100,50)-(300,74) is framed as (0,0)-(200,24).
    rect.OffsetRect(-rect.left, -rect.top);
    qxvlook::FrameSolid(&dc, rect, border);
}

// colorBox is used only when the theme cannot draw the glyph.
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
    qxvlook::FrameSolid(pDC, rect, colorBarFirst);
    return TRUE;
}

// Paints only the background and frame of the display; the text passed in is not drawn here.
BOOL CQXVPVisualManager2003::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/,
                                                     BOOL /*bMem*/, CQXVPCalculator* /*pCalculator*/) {
    pDC->FillRect(rect, &GlobalDataInstance().brushWindow);
    qxvlook::FrameSolid(pDC, rect, colorBarFirst);
    return TRUE;
}

BOOL CQXVPVisualManager2003::OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit* /*pEdit*/, int nState,
                                                COLORREF& /*clrText*/) {
    // The button grows one pixel up, right and down, but not to the left: (80,1)-(99,19) becomes
    // (80,0)-(100,20). rect is a copy, so the caller's rectangle stays as it was.
    rect.top--;
    rect.right++;
    rect.bottom++;
    if (nState == 1 || nState == 2) {
        OnFillHighlightedArea(pDC, rect, nState == 1 ? &brushPressedFace : &brushHighlightFace, nullptr);
        qxvlook::FrameSolid(pDC, rect, colorBarFirst);
    } else {
        const QXVGlobalData& data = GlobalDataInstance();
        DM dm(*pDC);
        dm.FillGradient(rect, data.colorBtnFace, data.colorBtnHighlight, TRUE);
        qxvlook::FrameSolid(pDC, rect, data.colorBarHighlight);
    }
    return TRUE;
}

// Pressed is tested before highlighted. clrText is an output and gets the same colour in all three
// states.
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

// Fills the splitter and draws a centred row of ten dots whose size follows its height.
void CQXVPVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawOutlookBarSplitter(pDC, rectSplitter);
        return;
    }
    DM dm(*pDC);
    dm.FillGradient(rectSplitter, colorCaptionBarSecond, colorCaptionBarFirst, TRUE);
    // A height of 9 gives dots of 3 pixels every 6, so the row is 60 long and starts 30 left of
    // the centre. Under a height of 5 no dot fits, and the gradient alone is left.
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
        // As in the bar gripper, the highlight goes down first and the dot covers most of it.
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
                                                            CQXVPAutoHideButtonSubject* pButton) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillAutoHideButtonBackground(pDC, rect, pButton);
        return;
    }
    // The facts supply both the direction and whether the button's pane is active, which selects
    // the highlight colours over the dock colours.
    const QXVAutoHideButtonFacts facts = AutoHideButtonFactsOf(pButton);
    DM dm(*pDC);
    if (facts.isPaneActive)
        dm.FillGradient(rect, colorHighlightFirst, colorHighlightSecond, facts.isHorizontal);
    else
        dm.FillGradient(rect, colorDockSecond, colorDockFirst, facts.isHorizontal);
}

void CQXVPVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillTasksPaneBackground(pDC, rectWorkArea);
        return;
    }
    DM dm(*pDC);
    dm.FillGradient(rectWorkArea, colorTasksPaneFirst, colorTasksPaneSecond, TRUE);
}

// A tool box group gets a flat band with an expanding box on the left; other groups get a gradient
// with one rounded corner. Both branches only settle the background, the text position and the
// text colour, and the shared call at the end draws the content.
void CQXVPVisualManager2003::DrawTasksGroupCaption(CDC* pDC, const QXVTasksGroupFacts& group,
                                                   BOOL bIsHighlighted, BOOL bIsSelected, BOOL bCanCollapse) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::DrawTasksGroupCaption(pDC, group, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    const QXVGlobalData& data = GlobalDataInstance();
    const CRect& caption = group.captionRect;
    int textLeft = caption.left + group.captionTextIndent;
    COLORREF text = data.colorBarText;
    if (group.isToolBox) {
        CRect band = caption;
        band.DeflateRect(1, 1);
        band.bottom--;
        pDC->FillSolidRect(band, DM::ScaleColor(colorBarFirst, 115));
        pDC->FillSolidRect(caption.left + 1, caption.bottom - 1, caption.Width() - 2, 1,
                           DM::ScaleColor(colorBarFirst, 125));
        if (bCanCollapse) {
            const int middle = caption.CenterPoint().y;
            // The box is 9 by 9, centred on the caption's middle row: for a middle of 12 it covers
            // rows 8 to 16. It ends at left + 15, so the text at left + 21 has a gap of six
            // pixels.
            OnDrawExpandingBox(pDC, CRect(caption.left + 6, middle - 4, caption.left + 15, middle + 5),
                               !group.isCollapsed, data.colorBarText);
            textLeft = caption.left + 21;
        }
    } else {
        // The caption's top-left corner is rounded.
        const CPoint corner[] = {{caption.left, caption.bottom},      {caption.left, caption.top + 4},
                                 {caption.left + 1, caption.top + 2}, {caption.left + 2, caption.top + 1},
                                 {caption.left + 4, caption.top},     {caption.right, caption.top},
                                 {caption.right, caption.bottom}};
        const int saved = pDC->SaveDC();
        CRgn shape;
        shape.CreatePolygonRgn(corner, 7, WINDING);
        // The clip shapes the gradient; the restore must come before the content is drawn, or the
        // text would be clipped as well.
        pDC->SelectClipRgn(&shape);
        DM dm(*pDC);
        if (group.isSpecial)
            dm.FillGradient(caption, colorTasksSpecialCaptionFirst, colorTasksSpecialCaptionSecond, FALSE);
        else
            dm.FillGradient(caption, colorTasksCaptionSecond, colorTasksCaptionFirst, FALSE);
        pDC->RestoreDC(saved);
        // The hot colour applies only to groups that can collapse. If the chosen colour is
        // CLR_NONE, the default below is used, so an unset hot colour gives the same text colour
        // as an unset normal one.
        text = bCanCollapse && bIsHighlighted ? group.hotTextColor : group.textColor;
        if (text == CLR_NONE)
            text = group.isSpecial ? colorTasksBorder : data.colorHighlight;
    }
    // The collapse flag is switched off for tool box groups, as their expanding box has been drawn
    // already.
    DrawTasksGroupCaptionContent(pDC, group, textLeft, text, bIsHighlighted, bCanCollapse && !group.isToolBox,
                                 nullptr);
}

void CQXVPVisualManager2003::DrawTask(CDC* pDC, const QXVTaskFacts& task, CImageList* pIcons,
                                      BOOL bIsHighlighted, BOOL bIsSelected) {
    if (task.isSeparator) {
        qxvlook::LineThroughMiddle(pDC, task.rect, &penSeparator);
        return;
    }
    // Hot links of this look are in the highlight colour rather than the system's link colour.
    QXVTaskFacts link = task;
    if (link.hotTextColor == CLR_NONE)
        link.hotTextColor = GlobalDataInstance().colorHighlight;
    CQXVPVisualManagerXP::DrawTask(pDC, link, pIcons, bIsHighlighted, bIsSelected);
}

void CQXVPVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
        return;
    }
    DM dm(*pDC);
    if (bSpecial) {
        // Special groups reuse their caption colours for the interior, with the gradient in the
        // other direction.
        dm.FillGradient(rect, colorTasksSpecialCaptionFirst, colorTasksSpecialCaptionSecond, TRUE);
    } else {
        dm.FillGradient(rect, colorTasksInteriorSecond, colorTasksInteriorFirst, TRUE);
    }
}

void CQXVPVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL /*bSpecial*/,
                                                        BOOL /*bNoTitle*/) {
    CPen* pOldPen = pDC->SelectObject(&penTasksBorder);
    // The empty brush keeps Rectangle from painting over the interior that is already there.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rect);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CQXVPVisualManager2003::OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                                         BOOL bIsHighlighted) {
    CRect back = rect;
    // Only the background reaches up by nExtraHeight; the frame and the glyph stay within rect.
    back.top -= nExtraHeight;
    pDC->FillRect(back, &GlobalDataInstance().brushBarFace);
    if (bIsHighlighted) {
        // The fill is the window colour without rich colour, then the menu highlight colour if one
        // is set, and the general highlight face otherwise.
        const COLORREF fill = !IsRichColor() ? GlobalDataInstance().colorWindow
                              : colorMenuItemHighlight == static_cast<COLORREF>(-1) ? colorHighlightFace
                                                                                    : colorMenuItemHighlight;
        pDC->FillSolidRect(rect, fill);
        qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    } else {
        qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorBarShadow);
    }
    qxvlook::DrawGlyphCentered(pDC, iGlyph, rect, 0);
}
