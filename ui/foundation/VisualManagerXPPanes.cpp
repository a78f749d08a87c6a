/*
 * Paints status bar panes, tabs, tasks pane groups, splitters, and the calendar, calculator,
 * browse and spin controls. For tabs, FillTabArea lays the ground, and DrawTab adds separators,
 * the active tab's fill and edges, and then the content; flat and modern shapes are drawn by the
 * base class. The small controls follow one pattern, with a face chosen by state and a frame
 * around it. Text colours reach the caller as a return value, through a reference or, for the
 * calculator's buttons, on the DC itself.
 */
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageListApi.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManagerXP.h"

void CQXVPVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CQXVPStatusBar* /*pBar*/, CRect rectPane,
                                                     UINT /*uiID*/, UINT nStyle) {
    // Style bit 0x100 suppresses the border and wins over 0x200, which highlights the pane before
    // it is framed.
    if (nStyle & 0x100) {
        return;
    }
    if (nStyle & 0x200) {
        CQXVPDrawManager dm(*pDC);
        dm.HighlightRect(rectPane);
    }
    qxvlook::FrameSolid(pDC, rectPane, colorPaneBorder);
}

namespace {

BOOL IsModernShape(const QXVTabFacts& tabs) {
    return tabs.shape == QXVTabFacts::Shape::Style4 || tabs.shape == QXVTabFacts::Shape::Style5 ||
           tabs.shape == QXVTabFacts::Shape::Style6;
}

// LineTo leaves out its end point, so a run of these lines needs each one to start where the last
// one stopped. DrawTab orders its edges that way to close the corners.
void Line(CDC* pDC, CPen* pPen, CPoint from, CPoint to) {
    CPen* pOld = pDC->SelectObject(pPen);
    pDC->MoveTo(from);
    pDC->LineTo(to);
    pDC->SelectObject(pOld);
}

} // namespace

void CQXVPVisualManagerXP::FillTabArea(CDC* pDC, const QXVTabFacts& tabs, CRect rect) {
    if (tabs.shape == QXVTabFacts::Shape::Flat) {
        CQXVPVisualManager::FillTabArea(pDC, tabs, rect);
        return;
    }
    pDC->FillRect(rect, &brushTabBack);
}

// A tab's own background colour is used only while the tab is inactive. An inactive tab of an
// older shape without such a colour is not painted at all, so the ground from FillTabArea shows
// through.
void CQXVPVisualManagerXP::FillTab(CDC* pDC, const QXVTabFacts& tab, CRect rectFill, CBrush* pbrFill,
                                   BOOL bIsActive) {
    if (tab.tabBackground != CLR_NONE && !bIsActive) {
        pDC->FillSolidRect(rectFill, tab.tabBackground);
    } else if (!IsModernShape(tab)) {
        if (bIsActive)
            pDC->FillRect(rectFill, pbrFill);
    } else {
        CQXVPVisualManager::FillTab(pDC, tab, rectFill, pbrFill, bIsActive);
    }
}

void CQXVPVisualManagerXP::DrawTab(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL bIsActive,
                                   const QXVTabColors& colors) {
    // These tabs go to the base class whole, so the code below deals with the remaining shapes and
    // no coloured tabs.
    if (tab.shape == QXVTabFacts::Shape::Flat || IsModernShape(tab) || tab.hasColoredTabs) {
        CQXVPVisualManager::DrawTab(pDC, tab, rectTab, bIsActive, colors);
        return;
    }
    const CRect& r = rectTab;
    CPen dark(PS_SOLID, 1, colors.dark);
    CPen black(PS_SOLID, 1, colors.black);
    CPen highlight(PS_SOLID, 1, colors.highlight);
    // The active tab's own edge stands where the separator left of it would be.
    if (tab.activeTab < 0 || tab.tab != tab.activeTab - 1)
        Line(pDC, &dark, CPoint(r.right, r.top + 3), CPoint(r.right, r.bottom - 3));
    if (bIsActive) {
        QXVGlobalData& data = GlobalDataInstance();
        if (tab.atBottom) {
            // The fill reaches one row above the tab, toward the side left open by the three
            // edges. A tab at the top does the same one row below its bottom.
            FillTab(pDC, tab, CRect(r.left, r.top - 1, r.right, r.bottom), &data.brushBarFace, TRUE);
            Line(pDC, &black, CPoint(r.right, r.top), CPoint(r.right, r.bottom));
            Line(pDC, &black, CPoint(r.right, r.bottom), CPoint(r.left, r.bottom));
            Line(pDC, &highlight, CPoint(r.left, r.bottom), CPoint(r.left, r.top));
        } else {
            // The fill starts a pixel in from the left, where the highlight line is drawn
            // afterwards, and its extra row at the bottom lies on the open side.
            FillTab(pDC, tab, CRect(r.left + 1, r.top, r.right, r.bottom + 1), &data.brushBarFace, TRUE);
            Line(pDC, &black, CPoint(r.right, r.bottom), CPoint(r.right, r.top));
            Line(pDC, &highlight, CPoint(r.right, r.top), CPoint(r.left, r.top));
            Line(pDC, &highlight, CPoint(r.left, r.top), CPoint(r.left, r.bottom));
        }
    }
    // The content comes last, since the active tab's fill would otherwise cover it.
    DrawTabContent(pDC, tab, rectTab, bIsActive,
                   bIsActive ? GlobalDataInstance().colorBarText : colorDarkBarFace);
}

// Uses the same ground as FillTabArea for shapes other than flat, so an erased button blends into
// the tab area.
void CQXVPVisualManagerXP::EraseTabsButton(CDC* pDC, CRect rect, const QXVTabFacts& tabs) {
    if (tabs.shape == QXVTabFacts::Shape::Flat)
        FillHighlightedArea(pDC, rect, &GlobalDataInstance().brushBarFace, QXVButtonFacts{});
    else
        pDC->FillRect(rect, &brushTabBack);
}

void CQXVPVisualManagerXP::DrawTabsButtonBorder(CDC* pDC, CRect& rect, UINT uiState,
                                                const QXVTabFacts& tabs) {
    // Bit 0x1 marks a button that is pushed while the mouse is over it.
    if ((uiState & 0x1) == 0)
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    // Draw3dRect takes the top and left colour first, so the dark shadow there gives the button a
    // sunken look; a flat strip gets an even frame.
    if (tabs.shape == QXVTabFacts::Shape::Flat)
        qxvlook::FrameSolid(pDC, rect, data.colorBarDarkShadow);
    else
        pDC->Draw3dRect(rect, data.colorBarDarkShadow, colorGripper);
}

// Works out where the text starts and its colour, lets a tool box override both, and then hands
// them to the shared content drawing.
void CQXVPVisualManagerXP::DrawTasksGroupCaption(CDC* pDC, const QXVTasksGroupFacts& group,
                                                 BOOL bIsHighlighted, BOOL, BOOL bCanCollapse) {
    QXVGlobalData& data = GlobalDataInstance();
    int textLeft = group.captionRect.left + group.captionTextIndent;
    // An icon replaces the indent and is not added to it: a caption at 10 with an icon 16 wide
    // starts its text at 31.
    if (group.icon != nullptr)
        textLeft = group.captionRect.left + group.iconSize.cx + 5;
    // The hot colour applies only to a group that can collapse. The CLR_NONE test comes after the
    // choice, so it catches a missing hot colour as well as a missing normal one.
    COLORREF text = bCanCollapse && bIsHighlighted ? group.hotTextColor : group.textColor;
    if (text == CLR_NONE)
        text = data.colorWindowText;
    // The band returns the new start of the text. Outside black high contrast the band is in the
    // shadow colour, so the text switches to the window colour and the group's own colours are
    // dropped.
    if (group.isToolBox) {
        textLeft =
            DrawToolBoxCaptionBand(pDC, group, bCanCollapse,
                                   data.highContrastBlack ? data.colorWindow : data.colorBarShadow, textLeft);
        if (!data.highContrastBlack)
            text = data.colorWindow;
    }
    // For a tool box bCanCollapse has already gone to the band, so the content is told FALSE.
    DrawTasksGroupCaptionContent(pDC, group, textLeft, text, bIsHighlighted, bCanCollapse && !group.isToolBox,
                                 &brushHighlightFace);
}

// Draws just a line along the top edge and leaves the interior as it is, so the background must
// have been painted before.
void CQXVPVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL /*bSpecial*/) {
    CPen* pOld = pDC->SelectObject(&GlobalDataInstance().penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOld);
}

void CQXVPVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC*, CRect, BOOL, BOOL) {}

// The window background starts nExtraHeight above the button: with rect.top 100 and 8 extra it
// begins at 92. The highlight and the glyph keep to rect, which the caller gets back unchanged.
void CQXVPVisualManagerXP::OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                                       BOOL bIsHighlighted) {
    CRect back = rect;
    back.top -= nExtraHeight;
    pDC->FillRect(back, &GlobalDataInstance().brushWindow);
    if (bIsHighlighted) {
        pDC->FillRect(rect, &brushHighlightFace);
        qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    }
    qxvlook::DrawGlyphCentered(pDC, iGlyph, rect, 0);
}

// Two nested frames make a border two pixels thick, shadow outside and face inside; the area
// within is not painted.
void CQXVPVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect rect) {
    qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorBarShadow);
    rect.DeflateRect(1, 1);
    qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorBarFace);
}

void CQXVPVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect& rect) {
    qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorBarFace);
}

// Both colours are outputs, overwritten whatever the caller had in them.
void CQXVPVisualManagerXP::OnFillCalendarBarWeekColumn(CDC* pDC, const CRect& rect, COLORREF& clrText,
                                                       COLORREF& clrTextSelected) {
    pDC->FillRect(rect, &brushBarBkgnd);
    clrText = GlobalDataInstance().colorBarText;
    clrTextSelected = GlobalDataInstance().colorGrayText;
}

COLORREF CQXVPVisualManagerXP::OnFillCalendarBarCaption(CDC* pDC, const CRect& rect) {
    pDC->FillRect(rect, &brushBarBkgnd);
    CPen* pOld = pDC->SelectObject(&penSeparator);
    // bottom - 1 is the last row inside the rect, so the line lies on the fill and not below it.
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOld);
    return GlobalDataInstance().colorBarText;
}

COLORREF CQXVPVisualManagerXP::GetAutoHideButtonTextColor(CQXVPAutoHideButtonSubject* /*pButton*/) {
    return GlobalDataInstance().colorBtnDarkShadow;
}

BOOL CQXVPVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQXVPToolBarImages* /*pImages*/,
                                                  int nState, UINT /*nButton*/) {
    // State 1 is the pressed look and 2 the highlighted one; any other value gets only the frame.
    // The text colour set for state 1 stays on the DC after the return, so it holds for text drawn
    // next.
    if (nState == 1) {
        OnFillHighlightedArea(pDC, rect, &brushPressedFace, nullptr);
        pDC->SetTextColor(GlobalDataInstance().colorWindow);
    } else if (nState == 2) {
        OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
    }
    qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    return TRUE;
}

BOOL CQXVPVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/,
                                                   BOOL /*bMem*/, CQXVPCalculator* /*pCalculator*/) {
    pDC->FillRect(rect, &GlobalDataInstance().brushWindow);
    qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    return TRUE;
}

// clrText is written only in state 1, so the caller has to set it beforehand for the others.
BOOL CQXVPVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit* /*pEdit*/, int nState,
                                              COLORREF& clrText) {
    // The frame for states 1 and 2 goes a pixel beyond rect on three sides but not on the left:
    // (100, 2, 120, 20) becomes (100, 1, 121, 21). At rest the frame is drawn on rect itself.
    CRect frame = rect;
    frame.top--;
    frame.right++;
    frame.bottom++;
    if (nState == 1) {
        OnFillHighlightedArea(pDC, rect, &brushPressedFace, nullptr);
        qxvlook::FrameSolid(pDC, frame, colorHighlightBorder);
        clrText = GlobalDataInstance().colorWindow;
    } else if (nState == 2) {
        OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
        qxvlook::FrameSolid(pDC, frame, colorHighlightBorder);
    } else {
        pDC->FillRect(rect, &GlobalDataInstance().brushBtnFace);
        qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorBarHighlight);
    }
    return TRUE;
}

// The low two bits of nState give the pressed half, 1 or 2, and a value of 3 matches neither. Bits
// 0x04 and 0x08 highlight the first and second half, and 0x10 greys both glyphs without changing
// the faces.
void CQXVPVisualManagerXP::OnDrawSpinButton(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                            CQXVPSpinButtonCtrl* /*pSpinCtrl*/) {
    // The orientation flag says horizontal: halves side by side, else one above the other.
    CRect halves[2] = {rectSpin, rectSpin};
    if (bOrientation) {
        // The second half takes the odd pixel: a width of 17 splits into 8 and 9.
        halves[0].right = halves[1].left = rectSpin.left + rectSpin.Width() / 2;
    } else {
        halves[0].bottom = halves[1].top = rectSpin.top + rectSpin.Height() / 2;
    }
    const int glyphs[2] = {bOrientation ? 9 : 7, bOrientation ? 1 : 0};
    const BOOL bDisabled = (nState & 0x10) != 0;
    for (int i = 0; i < 2; i++) {
        const BOOL bPressed = (nState & 0x03) == i + 1;
        const BOOL bHighlighted = (nState & (i == 0 ? 0x04 : 0x08)) != 0;
        // Pressed outweighs highlighted for the face, but a half that is both still gets the
        // highlight frame, drawn after the glyph.
        if (bPressed) {
            OnFillHighlightedArea(pDC, halves[i], &brushPressedFace, nullptr);
        } else if (bHighlighted) {
            OnFillHighlightedArea(pDC, halves[i], &brushHighlightFace, nullptr);
        } else {
            pDC->FillRect(halves[i], &GlobalDataInstance().brushBarFace);
            qxvlook::FrameSolid(pDC, halves[i], GlobalDataInstance().colorBarHighlight);
        }
        qxvlook::DrawGlyphCentered(pDC, glyphs[i], halves[i], bDisabled ? 1 : 0);
        if (bHighlighted) {
            qxvlook::FrameSolid(pDC, halves[i], colorHighlightBorder);
        }
    }
}

// Only separators are drawn here. Links go on to the base class as a copy, because the record
// passed in is const and may need its hot colour filled in.
void CQXVPVisualManagerXP::DrawTask(CDC* pDC, const QXVTaskFacts& task, CImageList* pIcons,
                                    BOOL bIsHighlighted, BOOL bIsSelected) {
    QXVGlobalData& data = GlobalDataInstance();
    if (task.isSeparator) {
        qxvlook::LineThroughMiddle(pDC, task.rect, &data.penBarShadow);
        return;
    }
    // A link without a hot colour of its own takes the system's colour of hot links.
    QXVTaskFacts link = task;
    if (link.hotTextColor == CLR_NONE)
        link.hotTextColor = data.colorHotText;
    CQXVPVisualManager::DrawTask(pDC, link, pIcons, bIsHighlighted, bIsSelected);
}
