/*
 * Paints toolbars, menus, captions, grippers, separators, highlights and combo boxes in a gradient
 * look. Many methods first test IsRichColor and hand their arguments to CQXVPVisualManagerXP when
 * it is false or when the item is of a kind this look leaves alone. The rest is drawn with
 * gradients between pairs of member colours, or with member brushes and pens. FillBarBackground
 * picks a fill by bar kind and passes dock areas to FillDockGradient, docked toolbars to
 * PaintDockedToolBar and the customize button to OnDrawGradientButtonFace. Highlights pass through
 * FillHighlightedArea, which tells the states apart by the brush it is given.
 */
#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManager2003.h"

#include <algorithm>

// Picks the fill by bar kind, after sending the excluded kinds and low colour to the base class.
// The toolbar case is the only one that looks at bNCArea: a docked toolbar gets its rounded shape
// only when that flag is set, and otherwise just the plain gradient.
void CQXVPVisualManager2003::FillBarBackground(CDC* pDC, const QXVBarFacts& bar, CRect rectClient,
                                               CRect rectClip, BOOL bNCArea) {
    using Kind = QXVBarFacts::Kind;
    if (bar.inReBar || bar.inDialog || bar.kind == Kind::ColorBar || bar.kind == Kind::Calculator ||
        bar.kind == Kind::CalendarBar || !IsRichColor()) {
        CQXVPVisualManagerXP::FillBarBackground(pDC, bar, rectClient, rectClip, bNCArea);
        return;
    }
    // An empty clip rectangle stands for the whole client area.
    const CRect rect = rectClip.IsRectEmpty() ? rectClient : rectClip;
    CQXVPDrawManager dm(*pDC);
    // A bar aligned to neither top nor bottom counts as vertical, so one with no alignment flag
    // does too.
    const BOOL horz = (bar.barStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    switch (bar.kind) {
    case Kind::StatusBar:
        pDC->FillRect(rect, &GlobalDataInstance().brushBtnFace);
        return;
    case Kind::CaptionBar:
        dm.FillGradient(rect, colorCaptionBarSecond, colorCaptionBarFirst, TRUE);
        return;
    case Kind::PopupMenuBar:
        pDC->FillRect(rect, &brushMenuLight);
        if (bar.hasImageColumn) {
            // With images 16 wide and a padding of 3, single is 16 + 6 = 22, so one image column
            // is 23 pixels wide and two are 2 * 22 + 4 = 48.
            const int single = MenuImageWidth() + 2 * GetMenuButtonPadding();
            // The column is measured from the client rectangle, not the clip, so its gradient
            // stays in place when only part of the menu is repainted.
            CRect column = rectClient;
            column.right = column.left + (bar.twoImageColumns ? 2 * single + 4 : single + 1);
            column.DeflateRect(0, 1);
            dm.FillGradient(column, colorBarSecond, colorBarFirst, FALSE, 35);
        }
        return;
    case Kind::ToolBox:
        dm.FillGradient(rect, colorDockSecond, colorDockFirst, FALSE);
        return;
    case Kind::ToolBar:
        if (bNCArea && !bar.isFloating) {
            // A docked toolbar sits on its dock bar's gradient, with rounded ends of its own.
            FillDockGradient(pDC, bar, rectClient, rectClient);
            // This must follow the dock gradient, which stays visible at the corners that the
            // rounded shape leaves out.
            PaintDockedToolBar(pDC, rectClient, horz);
        } else {
            // The gradient spans the whole bar whatever part of it is repainted, so that a button
            // repainted alone matches the bar around it.
            const int saved = pDC->SaveDC();
            // The clip holds the painting to the requested part while the gradient is still
            // computed over rectClient.
            pDC->IntersectClipRect(&rect);
            FillToolBarGradient(pDC, rectClient, horz);
            pDC->RestoreDC(saved);
        }
        // The button comes last because the bar's gradient would otherwise cover it. An empty
        // rectangle means the bar has no such button to paint.
        if (!bar.customizeButtonRect.IsRectEmpty()) {
            OnDrawGradientButtonFace(pDC, bar.customizeButtonRect, horz, bar.customizeButtonState,
                                     bar.customizeArrow, bar.customizeChevron);
        }
        return;
    default:
        FillDockGradient(pDC, bar, rectClient, rect);
        return;
    }
}

// Fills rect with a slice of a gradient laid out over a wider area. bar.screenRect must be the
// same bar in screen coordinates, since its left edge ties the client coordinates to the monitor.
// Without it the gradient simply ends at the client's right edge.
void CQXVPVisualManager2003::FillDockGradient(CDC* pDC, const QXVBarFacts& bar, CRect rectClient,
                                              CRect rect) {
    // The gradient runs from the bar's left edge to the right edge of its monitor's work area, so
    // bars side by side continue one gradient.
    CRect gradient = rectClient;
    if (!bar.screenRect.IsRectEmpty()) {
        MONITORINFO info{};
        // GetMonitorInfoW fails unless the size is filled in beforehand.
        info.cbSize = sizeof(info);
        CRect work;
        if (GetMonitorInfoW(MonitorFromRect(&bar.screenRect, MONITOR_DEFAULTTONEAREST), &info))
            work = info.rcWork;
        else
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // Converts the work area's right edge to client coordinates. With work.right 1920, a bar
        // at screen x 300 and a client left of 0, the gradient ends at 1620. The maximum keeps it
        // from ending before the bar does when the bar reaches past the work area.
        gradient.right = std::max(gradient.right, rectClient.left + work.right - bar.screenRect.left);
    }
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    CQXVPDrawManager dm(*pDC);
    dm.FillGradient(gradient, colorDockFirst, colorDockSecond, FALSE);
    // Gives the caller back the clip region that was narrowed above.
    pDC->RestoreDC(saved);
}

// Vertical bars have a colour pair of their own, and their gradient runs across the width instead
// of the height.
void CQXVPVisualManager2003::FillToolBarGradient(CDC* pDC, CRect rect, BOOL bHorz) {
    CQXVPDrawManager dm(*pDC);
    if (bHorz) {
        dm.FillGradient(rect, colorBarFirst, colorBarSecond, TRUE);
    } else {
        dm.FillGradient(rect, colorBarVertFirst, colorBarVertSecond, FALSE);
    }
}

// Fills the bar in three pieces along its length, then draws the border on the bottom and right
// edges, then single corner pixels. The pieces leave room for the border, so the steps have to
// stay in agreement about the same pixel offsets.
void CQXVPVisualManager2003::PaintDockedToolBar(CDC* pDC, CRect rect, BOOL bHorz) {
    // The ends are one and two pixels shorter than the middle, which rounds them.
    CRect middle = rect;
    CRect start = rect;
    CRect end = rect;
    if (bHorz) {
        // For a bar of 100 by 26 at the origin, middle becomes (2,0)-(98,25), start (0,1)-(2,24)
        // and end (98,1)-(99,24). Row 25 and column 99 are left for the border lines.
        middle.DeflateRect(2, 0, 2, 1);
        start.right = middle.left;
        start.DeflateRect(0, 1, 0, 2);
        end.left = middle.right;
        end.right--;
        end.DeflateRect(0, 1, 0, 2);
    } else {
        // The same split turned on its side: for 26 by 100, middle is (0,2)-(25,98), start
        // (1,0)-(24,2) and end (1,98)-(24,99).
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
        // LineTo leaves out its end point. In a bar of 100 by 26 the bottom line covers x 2 to 97
        // and the right line y 2 to 23, and the pixel set at (98,24) joins them diagonally.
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
    // The old pen goes back before the local pen is destroyed, because GDI must not delete a pen
    // that is still selected.
    pDC->SelectObject(pOld);

    // The corner pixels go over the finished fill and border, to blend the rounded ends into the
    // dock behind them. Only the two top corners get an inner pixel as well.
    pDC->SetPixel(rect.left, rect.top, colorToolBarCorner);
    pDC->SetPixel(rect.right - 1, rect.top, colorToolBarCorner);
    pDC->SetPixel(rect.left, rect.bottom - 1, colorToolBarCorner);
    pDC->SetPixel(rect.right - 1, rect.bottom - 1, colorToolBarCorner);
    pDC->SetPixel(rect.left + 1, rect.top + 1, colorToolBarCornerInner);
    pDC->SetPixel(rect.right - 2, rect.top + 1, colorToolBarCornerInner);
}

// Draws two adjacent lines, the lighter one shifted a pixel right and down, which looks like a
// groove. bHorz is the direction of the bar, so a horizontal bar gets upright lines. The extents
// are those of a button and its image across the bar.
void CQXVPVisualManager2003::DrawToolBarSeparator(CDC* pDC, CRect rect, BOOL bHorz, int nButtonExtent,
                                                  int nImageExtent) {
    // Trims the line to the height of the images: buttons of 22 with images of 16 lose 3 pixels at
    // each end. The lower limit of zero keeps an image larger than its button from lengthening the
    // line beyond rect.
    const int shorten = std::max(0, (nButtonExtent - nImageExtent) / 2);
    CPen* pOld = pDC->SelectObject(&penSeparator);
    if (bHorz) {
        rect.DeflateRect(0, shorten);
        // The pair straddles the middle: in a rectangle from 0 to 8 the lines fall on x 3 and 4.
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

// In rich colour and outside a dialog nothing is drawn and rect is left as it came, because
// PaintDockedToolBar already draws a docked toolbar's edges along with its background.
void CQXVPVisualManager2003::DrawBarBorder(CDC* pDC, const QXVBarFacts& bar, CRect& rect) {
    if (bar.inDialog || !IsRichColor())
        CQXVPVisualManagerXP::DrawBarBorder(pDC, bar, rect);
}

// Draws a row of square dots, each with a highlight, centred along the gripper. The dots have a
// pitch of four pixels.
void CQXVPVisualManager2003::DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const QXVBarFacts& bar) {
    // The colour depth is tested directly here, not through IsRichColor.
    if (bar.inDialog || GlobalDataInstance().bitsPerPixel <= 8) {
        CQXVPVisualManagerXP::DrawBarGripper(pDC, rect, bHorz, bar);
        return;
    }
    if (bar.kind == QXVBarFacts::Kind::ToolBar) {
        // The dots run beside the images, not the whole button height.
        const int shorten = bHorz ? std::max(0, (bar.buttonSize.cy - bar.imageSize.cy) / 2)
                                  : std::max(0, (bar.buttonSize.cx - bar.imageSize.cx) / 2);
        if (bHorz)
            rect.DeflateRect(0, shorten);
        else
            rect.DeflateRect(shorten, 0);
    }
    // The dots run along the last four pixels across the bar.
    const int start = bHorz ? rect.top : rect.left;
    const int length = bHorz ? rect.Height() : rect.Width();
    const int across = bHorz ? rect.right - 4 : rect.bottom - 4;
    // A length of 22 gives (22 - 4) / 4 = 4 dots, which start at offset (22 - 16) / 2 = 3. Below a
    // length of 8 there is no room for one, and nothing is drawn.
    const int count = (length - 4) / 4;
    if (count < 1) {
        return;
    }
    const COLORREF light = GlobalDataInstance().colorBtnHighlight;
    int along = start + (length - 4 * count) / 2;
    for (int i = 0; i < count; i++, along += 4) {
        const int x = bHorz ? across : along;
        const int y = bHorz ? along : across;
        // The highlight goes first, so that the dot covers the pixel they share and only the
        // highlight's right and lower edges show.
        pDC->FillSolidRect(x + 1, y + 1, 2, 2, light);
        pDC->FillSolidRect(x, y, 2, 2, colorGripperDots);
    }
}

void CQXVPVisualManager2003::DrawSeparator(CDC* pDC, const QXVBarFacts& bar, CRect rect, BOOL bIsHoriz) {
    if (bar.kind != QXVBarFacts::Kind::ToolBar || bar.inDialog || !IsRichColor()) {
        CQXVPVisualManagerXP::DrawSeparator(pDC, bar, rect, bIsHoriz);
        return;
    }
    // The sizes passed are the ones across the bar: heights for a horizontal bar, widths for a
    // vertical one.
    DrawToolBarSeparator(pDC, rect, bIsHoriz, bIsHoriz ? bar.buttonSize.cy : bar.buttonSize.cx,
                         bIsHoriz ? bar.imageSize.cy : bar.imageSize.cx);
}

// Only the local copy of the facts is changed, so the caller's menu keeps its flags.
void CQXVPVisualManager2003::DrawMenuBorder(CDC* pDC, const QXVPopupMenuFacts& menu, CRect rect) {
    // The options menu of a toolbar's chevron stands apart from the chevron.
    QXVPopupMenuFacts facts = menu;
    if (facts.openedByCustomizeButton)
        facts.openedByMenuButton = FALSE;
    CQXVPVisualManagerXP::DrawMenuBorder(pDC, facts, rect);
}

// Fills the caption and returns the colour for its text, which in rich colour is the same for
// active and inactive captions. rectButtons matters only to the base class.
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
    // The value -1 means that the caller gave no colour, and the bar face colour is used. The
    // whole rectangle is filled, not just its rim, so contents have to be painted afterwards.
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
    // Leaves a one-pixel rim of the menu background around the framed caption.
    rect.DeflateRect(1, 1);
    if (bIsActive) {
        OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
    } else {
        pDC->FillRect(rect, &brushBarFace2003);
    }
    qxvlook::FrameSolid(pDC, rect, colorMenuBorder);
}

// Narrows the caller's rectangle to the image column and fills it, so the change to rectRarelyUsed
// is visible after the call.
void CQXVPVisualManager2003::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect& rectRarelyUsed) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnHighlightRarelyUsedMenuItems(pDC, rectRarelyUsed);
        return;
    }
    rectRarelyUsed.left--;
    // With images of 16 and a padding of 3 the width is 6 + 16 + 2 = 24. As left has just moved
    // back by one, the right edge lies 23 past the old left, the same width FillBarBackground
    // gives a single image column.
    rectRarelyUsed.right = rectRarelyUsed.left + 2 * GetMenuButtonPadding() + MenuImageWidth() + 2;
    CQXVPDrawManager dm(*pDC);
    dm.FillGradient(rectRarelyUsed, colorMenuRarelyUsed, colorBarFirst, FALSE);
}

void CQXVPVisualManager2003::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, QXVButtonState state) {
    if (IsRichColor()) {
        const CPoint centre = rect.CenterPoint();
        // A 16 by 16 square set one pixel right and down of the centre: for a centre at (50,20) it
        // is (43,13)-(59,29). The base class draws over the ring afterwards.
        const CRect ring(centre.x + 1 - 8, centre.y + 1 - 8, centre.x + 1 + 8, centre.y + 1 + 8);
        CQXVPDrawManager dm(*pDC);
        dm.DrawGradientRing(ring, colorBarFirst, colorMenuLight, static_cast<COLORREF>(-1), 45, 8,
                            static_cast<COLORREF>(-1));
    }
    CQXVPVisualManagerXP::OnDrawShowAllMenuItems(pDC, rect, state);
}

// The brush acts as a state marker: it is compared by address with the member brushes, and its own
// colour is not used here. A different brush object of the same colour therefore takes the last
// branches.
void CQXVPVisualManager2003::FillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                 const QXVButtonFacts& button) {
    if (!isThemedLook || !IsRichColor()) {
        CQXVPVisualManagerXP::FillHighlightedArea(pDC, rect, pBrush, button);
        return;
    }
    const BOOL menuItem = button.kind == QXVButtonFacts::Kind::MenuButton && button.onPopupMenuBar;
    // A menu item's highlight is one colour, a toolbar button's a gradient.
    COLORREF first = 0;
    COLORREF second = 0;
    if (pBrush == &brushHighlightFace) {
        // A value of -1 means no flat menu highlight colour is set, and the gradient code below
        // runs with two equal colours instead.
        if (menuItem && colorMenuItemHighlight != static_cast<COLORREF>(-1)) {
            pDC->FillSolidRect(rect, colorMenuItemHighlight);
            return;
        }
        first = colorHighlightSecond;
        second = menuItem ? colorHighlightSecond : colorHighlightFirst;
    } else if (pBrush == &brushPressedFace) {
        first = menuItem ? colorHighlightDnFirst : colorHighlightDnSecond;
        second = colorHighlightDnFirst;
    } else if (pBrush == &brushCheckedFace) {
        first = menuItem ? colorHighlightCheckedFirst : colorHighlightCheckedSecond;
        second = colorHighlightCheckedFirst;
    } else if (button.kind == QXVButtonFacts::Kind::MenuButton && !menuItem && button.isDroppedDown) {
        // Reached with a brush that is none of the three above: a toolbar's menu button whose menu
        // is open takes the gradient of the bar.
        first = colorBarFirst;
        second = colorBarSecond;
    } else {
        CQXVPVisualManagerXP::FillHighlightedArea(pDC, rect, pBrush, button);
        return;
    }
    CQXVPDrawManager dm(*pDC);
    dm.FillGradient(rect, first, second, button.isHorizontal);
}

void CQXVPVisualManager2003::FillButtonInterior(CDC* pDC, const QXVButtonFacts& button, CRect rect,
                                                QXVButtonState state) {
    if (button.kind != QXVButtonFacts::Kind::CustomizeButton || !IsRichColor()) {
        CQXVPVisualManagerXP::FillButtonInterior(pDC, button, rect, state);
        return;
    }
    // The chevron's face reaches across the whole toolbar.
    if (!button.barClientRect.IsRectEmpty()) {
        // Only the direction across the bar is stretched; along the bar the button keeps its own
        // extent.
        if (button.isHorizontal) {
            rect.top = button.barClientRect.top;
            rect.bottom = button.barClientRect.bottom;
        } else {
            rect.left = button.barClientRect.left;
            rect.right = button.barClientRect.right;
        }
    }
    // OnDrawGradientButtonFace tells only zero from non-zero, so the pressed and highlighted faces
    // come out alike.
    const int face = state == ButtonsIsHighlighted ? 2 : state == ButtonsIsPressed ? 1 : 0;
    OnDrawGradientButtonFace(pDC, rect, button.isHorizontal, face, button.customizeCmdId > 0,
                             button.hasHiddenButtons);
}

// In rich colour the customize button gets no border here, because OnDrawGradientButtonFace draws
// its outline together with the face.
void CQXVPVisualManager2003::DrawButtonBorder(CDC* pDC, const QXVButtonFacts& button, CRect& rect,
                                              QXVButtonState state) {
    if (button.kind != QXVButtonFacts::Kind::CustomizeButton || !IsRichColor())
        CQXVPVisualManagerXP::DrawButtonBorder(pDC, button, rect, state);
}

void CQXVPVisualManager2003::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CQXVPButtonSubject* pButton) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted,
                                                    pButton);
        return;
    }
    // Disabled is tested first, so a disabled button looks at rest even if it is also dropped or
    // highlighted.
    if (bDisabled || (!bIsDropped && !bIsHighlighted)) {
        CQXVPDrawManager dm(*pDC);
        dm.FillGradient(rect, colorBarFirst, colorBarSecond, TRUE);
        qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorWindow);
    } else {
        // Dropped wins over highlighted when both are set.
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &brushPressedFace : &brushHighlightFace, pButton);
        // A one-pixel line on the left separates the button from the combo's text part.
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), colorHighlightBorder);
    }
    qxvlook::DrawGlyphCentered(pDC, 0, rect, bDisabled ? 1 : 0);
}

void CQXVPVisualManager2003::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CQXVPButtonSubject* pButton) {
    if (!IsRichColor()) {
        CQXVPVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // An enabled combo at rest gets no border in this look.
    if (!bIsDropped && !bIsHighlighted && !bDisabled) {
        return;
    }
    rect.DeflateRect(1, 1);
    qxvlook::FrameSolid(pDC, rect, bDisabled ? GlobalDataInstance().colorBtnShadow : colorHighlightBorder);
}

// Paints one row of the commands list and returns the text colour that is readable on it.
COLORREF CQXVPVisualManager2003::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    if (!IsRichColor()) {
        return CQXVPVisualManagerXP::OnFillCommandsListBackground(pDC, rect, bIsSelected);
    }
    if (!bIsSelected) {
        pDC->FillRect(rect, &brushMenuLight);
        CRect column = rect;
        // The padding counts once here, so with images of 16 and a padding of 3 the column is 2 +
        // 3 + 16 = 21 wide.
        column.right = column.left + 2 + GetMenuButtonPadding() + MenuImageWidth();
        CQXVPDrawManager dm(*pDC);
        dm.FillGradient(column, colorBarSecond, colorBarFirst, FALSE);
        return GlobalDataInstance().colorBarText;
    }
    const COLORREF fill =
        colorMenuItemHighlight == static_cast<COLORREF>(-1) ? colorHighlightFace : colorMenuItemHighlight;
    pDC->FillSolidRect(rect, fill);
    qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    // One channel below 129 is enough to choose white text: a fill of (255,200,100) gets white
    // because of its blue, while (255,238,194) gets black.
    const bool dark = GetRValue(fill) < 129 || GetGValue(fill) < 129 || GetBValue(fill) < 129;
    return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CQXVPVisualManager2003::OnFillMenuItemHighlight(CDC* pDC, CRect rect) {
    // The high contrast case is the only one told apart here; the frame is drawn in both.
    if (GlobalDataInstance().highContrastBlack) {
        pDC->FillRect(rect, &brushBarBkgnd);
    } else {
        pDC->FillSolidRect(rect, colorBarSecond);
    }
    qxvlook::FrameSolid(pDC, rect, colorMenuBorder);
}
