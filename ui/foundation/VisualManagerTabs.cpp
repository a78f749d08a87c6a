// The base look: tab windows and header controls.

#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/ImageListApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookSubjects.h"
#include "ui/foundation/VisualManager.h"

#include <vector>

namespace {

// Room kept between a tab's edge and its icon, as the tab windows lay tabs out.
constexpr int TabImageMargin = 4;
// A tab is drawn only when this much of it lies inside the strip.
constexpr int TabMinimumVisible = 10;

// Draws a polyline given for a tab at the top; a tab at the bottom gets it mirrored.
void DrawTabLine(CDC* pDC, const CRect& tab, BOOL atBottom, COLORREF color, std::vector<CPoint> points) {
    // The point list is a copy, so it can be rewritten in place. For a tab with top 0 and bottom
    // 20, row 0 becomes 19 and row 19 becomes 0. An end point at 20, one past the tab, becomes -1
    // and so is still one past it on the mirrored side.
    if (atBottom)
        for (CPoint& point : points)
            point.y = tab.top + tab.bottom - 1 - point.y;
    CPen pen(PS_SOLID, 1, color);
    // The old pen goes back before the local one is destroyed, since GDI does not delete a pen
    // that is still selected into a DC.
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->Polyline(points.data(), static_cast<int>(points.size()));
    pDC->SelectObject(pOld);
}

} // namespace

// No single tab is meant here, hence the index -1. FillTabArea does the painting and is the one a
// derived look overrides when it needs no more than the facts.
void CQXVPVisualManager::OnFillTabArea(CDC* pDC, CQXVPTabsSubject* pTabWnd, CRect rect) {
    FillTabArea(pDC, TabFactsOf(pTabWnd, -1), rect);
}

void CQXVPVisualManager::FillTabArea(CDC* pDC, const QXVTabFacts&, CRect rect) {
    pDC->FillRect(&rect, &GlobalDataInstance().brushBarFace);
}

// Both brushes are handed out as pointers into the global data, so the caller must not delete
// them. An active tab's own background replaces clrFace for Style4 only, and pbrFace stays the
// bar-face brush even then.
void CQXVPVisualManager::GetTabFrameColors(const CQXVPTabsSubject* pTabWnd, COLORREF& clrDark,
                                           COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                           COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                           CBrush*& pbrBlack) {
    QXVGlobalData& data = GlobalDataInstance();
    const QXVTabFacts tabs = TabFactsOf(pTabWnd, -1);
    clrFace = tabs.shape == QXVTabFacts::Shape::Style4 && tabs.activeTabBackground != CLR_NONE
                  ? tabs.activeTabBackground
                  : data.colorBarFace;
    clrDark = data.colorBarShadow;
    clrBlack = data.colorBarText;
    clrHighlight = data.colorBarHighlight;
    clrDarkShadow = data.colorBarDarkShadow;
    clrLight = data.colorBarLight;
    pbrFace = &data.brushBarFace;
    pbrBlack = &data.brushDarkShadow;
}

BOOL CQXVPVisualManager::OnEraseTabsFrame(CDC* pDC, CRect rect, const CQXVPTabsSubject* pTabWnd) {
    return EraseTabsFrame(pDC, rect, TabFactsOf(pTabWnd, -1));
}

// FALSE tells the caller that nothing was painted, which happens when the active tab has no
// background of its own (CLR_NONE).
BOOL CQXVPVisualManager::EraseTabsFrame(CDC* pDC, CRect rect, const QXVTabFacts& tabs) {
    if (tabs.activeTabBackground == CLR_NONE)
        return FALSE;
    pDC->FillSolidRect(&rect, tabs.activeTabBackground);
    return TRUE;
}

void CQXVPVisualManager::OnEraseTabsButton(CDC* pDC, CRect rect, CQXVPButton*, CQXVPTabsSubject* pTabWnd) {
    EraseTabsButton(pDC, rect, TabFactsOf(pTabWnd, -1));
}

void CQXVPVisualManager::EraseTabsButton(CDC* pDC, CRect rect, const QXVTabFacts&) {
    pDC->FillRect(&rect, &GlobalDataInstance().brushBarFace);
}

void CQXVPVisualManager::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQXVPButton*, UINT uiState,
                                                CQXVPTabsSubject* pTabWnd) {
    DrawTabsButtonBorder(pDC, rect, uiState, TabFactsOf(pTabWnd, -1));
}

// Bit 0x1 swaps the two edge colours, so the button looks sunken, and moves the top left corner
// two pixels further in. The caller gets the inner rectangle back: from (0, 0, 20, 20) it is (4,
// 4, 18, 18) with the bit set and (2, 2, 18, 18) without it.
void CQXVPVisualManager::DrawTabsButtonBorder(CDC* pDC, CRect& rect, UINT uiState, const QXVTabFacts&) {
    const QXVGlobalData& data = GlobalDataInstance();
    if (uiState & 0x1) {
        pDC->Draw3dRect(&rect, data.colorBarDarkShadow, data.colorBarHighlight);
        rect.left += 2;
        rect.top += 2;
    } else {
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarDarkShadow);
    }
    rect.DeflateRect(2, 2);
}

void CQXVPVisualManager::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                   const CQXVPTabsSubject* pTabWnd) {
    FillTab(pDC, TabFactsOf(pTabWnd, iTab), rectFill, pbrFill, bIsActive);
}

// White is kept for the active tab of the three later styles, and gives way to a tab's own
// background and to a black high-contrast scheme. In those cases the caller's brush is used, which
// DrawTab has already made from the tab's own colour or the button face.
void CQXVPVisualManager::FillTab(CDC* pDC, const QXVTabFacts& tab, CRect rectFill, CBrush* pbrFill,
                                 BOOL bIsActive) {
    const BOOL modern = tab.shape == QXVTabFacts::Shape::Style4 || tab.shape == QXVTabFacts::Shape::Style5 ||
                        tab.shape == QXVTabFacts::Shape::Style6;
    if (bIsActive && modern && tab.tabBackground == CLR_NONE && !GlobalDataInstance().highContrastBlack)
        pDC->FillSolidRect(&rectFill, RGB(255, 255, 255));
    else
        pDC->FillRect(&rectFill, pbrFill);
}

void CQXVPVisualManager::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                          const CQXVPTabsSubject* pTabWnd, COLORREF clrText) {
    DrawTabContent(pDC, TabFactsOf(pTabWnd, iTab), rectTab, bIsActive, clrText);
}

// Passing CLR_NONE as clrText keeps the text colour already set in the DC. Colour and background
// mode are both saved first and put back at the end, whichever branch draws.
void CQXVPVisualManager::DrawTabContent(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL,
                                        COLORREF clrText) {
    const UINT prefix = tab.hidePrefixes ? DT_NOPREFIX : 0;
    const COLORREF oldText = pDC->GetTextColor();
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    if (clrText != CLR_NONE)
        pDC->SetTextColor(clrText);
    if (tab.shape == QXVTabFacts::Shape::Flat) {
        pDC->DrawText(tab.label, &rectTab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
    } else {
        // An icon wins over an image list when a tab has both, and a negative image index counts
        // as no image.
        const BOOL hasImage = tab.icon != nullptr || (tab.images != nullptr && tab.image >= 0);
        int iconWidth = 0;
        // The picture is left out when it does not fit after its margin: one 16 pixels wide needs
        // a tab of at least 20. In a tab 22 high, an image 16 high starts 3 pixels down.
        if (hasImage && TabImageMargin + tab.iconSize.cx <= rectTab.Width()) {
            const CPoint at(rectTab.left + TabImageMargin,
                            rectTab.top + (rectTab.Height() - tab.iconSize.cy) / 2);
            if (tab.icon != nullptr)
                pDC->DrawState(at, tab.iconSize, tab.icon, DSS_NORMAL | DST_ICON);
            else
                tab.images->Draw(pDC, tab.image, at, ILD_TRANSPARENT);
            iconWidth = tab.iconSize.cx;
        }
        CRect text = rectTab;
        // The 6 covers the 4 pixel margin and a gap of 2, so text after a 16 pixel icon starts at
        // left + 22. Without a drawn icon it starts at left + 6.
        text.left += iconWidth + 6;
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | prefix;
        if (tab.shape == QXVTabFacts::Shape::Style4 || tab.shape == QXVTabFacts::Shape::Style5)
            format |= DT_CENTER;
        pDC->DrawText(tab.label, &text, format);
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}

// Fetches the whole frame palette but passes on only the four colours DrawTab takes; the face and
// light colours and both brushes are dropped.
void CQXVPVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                   const CQXVPTabsSubject* pTabWnd) {
    COLORREF dark, black, highlight, face, darkShadow, light;
    CBrush* pFace = nullptr;
    CBrush* pBlack = nullptr;
    GetTabFrameColors(pTabWnd, dark, black, highlight, face, darkShadow, light, pFace, pBlack);
    DrawTab(pDC, TabFactsOf(pTabWnd, iTab), rectTab, bIsActive,
            QXVTabColors{dark, black, highlight, darkShadow});
}

// Paints in a fixed order: fill, outline, then icon and label. The fill is not mirrored for a tab
// at the bottom, so the outline has to come after it to cover the fill's outermost row.
void CQXVPVisualManager::DrawTab(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL bIsActive,
                                 const QXVTabColors& colors) {
    CRect visible;
    // A tab from 95 to 160 in a strip that ends at 100 shows 5 pixels and is skipped; with the
    // strip ending at 105 it shows 10 and is drawn. A tab wholly outside gives an empty
    // intersection and is skipped as well.
    visible.IntersectRect(&rectTab, &tab.tabsRect);
    if (visible.Width() < TabMinimumVisible)
        return;

    const COLORREF fill =
        tab.tabBackground != CLR_NONE ? tab.tabBackground : GlobalDataInstance().colorBtnFace;
    CBrush brush(fill);
    // A reference, not a copy: any change to rectTab changes r too, while bottom and right keep
    // the values worked out here.
    const CRect& r = rectTab;
    const int bottom = r.bottom - 1;
    const int right = r.right - 1;

    switch (tab.shape) {
    case QXVTabFacts::Shape::Flat: {
        // A trapezoid that widens towards the page, the way flat tabs overlap.
        const int slope = r.Height() / 2;
        // With a height of 20 the slope is 10, so the fill is the rectangle between the slanted
        // sides, and the wedges beneath them keep what was there before.
        CRect inner = r;
        inner.DeflateRect(slope, 1, slope, 0);
        FillTab(pDC, tab, inner, &brush, bIsActive);
        // The side facing the page gets no line, which leaves the tab open to it. The last point
        // lies one past the bottom because Polyline does not draw its end pixel.
        DrawTabLine(pDC, r, tab.atBottom, colors.black,
                    {CPoint(r.left, bottom), CPoint(r.left + slope, r.top), CPoint(right - slope, r.top),
                     CPoint(right, bottom + 1)});
        // Keeps the label between the slanted sides. It has to follow the outline, since it also
        // narrows r.
        rectTab.DeflateRect(slope, 0);
        break;
    }
    case QXVTabFacts::Shape::Style4:
    case QXVTabFacts::Shape::Style5:
    case QXVTabFacts::Shape::Style6: {
        CRect inner = r;
        inner.DeflateRect(1, 1, 1, 0);
        FillTab(pDC, tab, inner, &brush, bIsActive);
        DrawTabLine(
            pDC, r, tab.atBottom, colors.dark,
            {CPoint(r.left, bottom), CPoint(r.left, r.top), CPoint(right, r.top), CPoint(right, bottom + 1)});
        break;
    }
    case QXVTabFacts::Shape::ThreeD: {
        CRect inner = r;
        inner.DeflateRect(2, 2, 2, 0);
        FillTab(pDC, tab, inner, &brush, bIsActive);
        // For a tab 60 by 20 at the origin, the light line runs up from (0, 19), cuts the corner
        // from (0, 2) to (2, 0) and stops just short of (58, 0). The dark-shadow line takes over
        // at (58, 1) and goes down column 59, with the softer dark line beside it in column 58.
        DrawTabLine(pDC, r, tab.atBottom, colors.highlight,
                    {CPoint(r.left, bottom), CPoint(r.left, r.top + 2), CPoint(r.left + 2, r.top),
                     CPoint(right - 1, r.top)});
        DrawTabLine(pDC, r, tab.atBottom, colors.darkShadow,
                    {CPoint(right - 1, r.top + 1), CPoint(right, r.top + 2), CPoint(right, bottom + 1)});
        DrawTabLine(pDC, r, tab.atBottom, colors.dark,
                    {CPoint(right - 1, r.top + 2), CPoint(right - 1, bottom + 1)});
        break;
    }
    }
    // CLR_NONE leaves the label in the DC's current text colour, so whoever calls for the tab
    // chooses that colour beforehand.
    DrawTabContent(pDC, tab, rectTab, bIsActive, CLR_NONE);
}

// Background, border and sort arrow each ask HeaderUsesButtonColors, so the parts of one header
// take their colours from the same set, button or bar.
void CQXVPVisualManager::OnFillHeaderCtrlBackground(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect rect) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rect, HeaderUsesButtonColors(pCtrl) ? &data.brushBtnFace : &data.brushBarFace);
}

// A pressed item gets a frame in one colour, and rect comes back with its left and top moved in by
// one pixel; otherwise rect is unchanged.
void CQXVPVisualManager::OnDrawHeaderCtrlBorder(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect& rect,
                                                BOOL bIsPressed, BOOL) {
    const QXVGlobalData& data = GlobalDataInstance();
    const BOOL buttonColors = HeaderUsesButtonColors(pCtrl);
    const COLORREF shadow = buttonColors ? data.colorBtnShadow : data.colorBarShadow;
    if (bIsPressed) {
        pDC->Draw3dRect(&rect, shadow, shadow);
        rect.left += 1;
        rect.top += 1;
    } else {
        pDC->Draw3dRect(&rect, buttonColors ? data.colorBtnHighlight : data.colorBarHighlight, shadow);
    }
}

// The triangle is one continuous path: each LineTo starts where the last one ended, even across
// the change of pen, so the order of the calls matters. LineTo leaves out its end pixel, but the
// path closes on the pixel it started from, so no gap remains. In a 9 by 9 rectangle at the origin
// the up arrow has its base from (0, 8) to (8, 8) and its tip at (4, 0).
void CQXVPVisualManager::OnDrawHeaderCtrlSortArrow(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect& rect,
                                                   BOOL bIsUp) {
    const QXVGlobalData& data = GlobalDataInstance();
    const BOOL buttonColors = HeaderUsesButtonColors(pCtrl);
    CPen lightPen(PS_SOLID, 1, buttonColors ? data.colorBtnHighlight : data.colorBarHighlight);
    CPen darkPen(PS_SOLID, 1, buttonColors ? data.colorBtnDarkShadow : data.colorBarDarkShadow);
    const int centerX = rect.CenterPoint().x;
    const int bottom = rect.bottom - 1;
    const int right = rect.right - 1;
    CPen* pOld = pDC->SelectObject(&lightPen);
    if (bIsUp) {
        pDC->MoveTo(rect.left, bottom);
        pDC->LineTo(right, bottom);
        pDC->LineTo(centerX, rect.top);
        pDC->SelectObject(&darkPen);
        pDC->LineTo(rect.left, bottom);
    } else {
        pDC->MoveTo(right, rect.top);
        pDC->LineTo(centerX, bottom);
        pDC->SelectObject(&darkPen);
        pDC->LineTo(rect.left, rect.top);
        pDC->LineTo(right, rect.top);
    }
    pDC->SelectObject(pOld);
}
