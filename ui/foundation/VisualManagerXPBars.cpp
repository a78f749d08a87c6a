/*
 * Paints what surrounds the items of bars and popup menus: backgrounds, borders, shadows,
 * grippers, separators and captions, along with the small buttons of combo boxes and menus. The
 * bar painters choose by the kind and flags in a QXVBarFacts record and hand what they don't
 * style, such as a toolbar in a dialog, to the base class. Column widths in menus are built from
 * MenuImageWidth and GetMenuButtonPadding, so fills and separators depend on the same measures.
 * The brushes and colours are members shared by the painters, and the gripper brushes are made on
 * first use.
 */
#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManagerXP.h"

#include <algorithm>

// Each channel has to reach nMin, so one dark channel is enough to fail: RGB(255, 255, 100) with
// nMin 129 gives FALSE. Callers use the answer to put black on a light highlight face and white on
// a dark one.
BOOL CQXVPVisualManagerXP::IsLight(COLORREF color, int nMin) {
    return GetRValue(color) >= nMin && GetGValue(color) >= nMin && GetBValue(color) >= nMin;
}

int CQXVPVisualManagerXP::MenuImageWidth() {
    return 16;
}

// sizes holds four band thicknesses, not a position. The upright bands run the full height and the
// level ones the full width, so corners are painted twice with the same brush, which PATCOPY makes
// harmless.
void CQXVPVisualManagerXP::FillBorderBands(CDC* pDC, const CRect& rect, const CRect& sizes, CBrush* pBrush) {
    CBrush* pOld = pDC->SelectObject(pBrush);
    pDC->PatBlt(rect.left, rect.top, sizes.left, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top, sizes.right, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.bottom - sizes.bottom, rect.Width(), sizes.bottom, PATCOPY);
    pDC->SelectObject(pOld);
}

// Draws both frames whole and then paints bar background over the parts that must look open, so
// the frames have to come first. rect is expected to start at the DC's origin, because the column
// at x 1 is given in fixed coordinates.
void CQXVPVisualManagerXP::DrawMenuBorder(CDC* pDC, const QXVPopupMenuFacts& menu, CRect rect) {
    qxvlook::FrameSolid(pDC, rect, colorMenuBorder);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    qxvlook::FrameSolid(pDC, inner, colorMenuLight);
    pDC->FillRect(CRect(1, 1, 2, rect.bottom - 2), &brushBarBkgnd);

    // A submenu of a toolbar options menu opens out of its parent on the side that faces it.
    if (menu.hasParentPopup && menu.parentShowsAllItems && menu.openedBySubmenuItem) {
        // A parent whose left edge is at or left of the menu's puts the strip on the menu's left
        // side, otherwise it goes on the right. With rect.top 0 and firstItemBottom 25 it covers
        // rows 1 to 20.
        const BOOL parentLeft = menu.parentWindowRect.left <= menu.windowRect.left;
        const CRect strip(parentLeft ? rect.left : rect.right - 2, rect.top + 1,
                          parentLeft ? rect.left + 2 : rect.right, menu.firstItemBottom - 4);
        if (!strip.IsRectEmpty())
            pDC->FillRect(strip, &brushBarBkgnd);
    }

    // A menu dropped from a bar's button opens out of it: the frame gives way along the button.
    if (!connectMenuToButton || menu.customizeMode || !menu.openedByMenuButton || menu.hasParentPopup ||
        !menu.buttonCanConnect)
        return;
    const CRect& b = menu.buttonRect;
    CRect joint;
    switch (menu.dropDirection) {
    case 1:
    case 2: {
        // Direction 1 opens the top line of the frame and 2 the bottom one. The gap stays inside
        // the button's sides, so a button from 10 to 60 gives a joint from 11 to 58. A gap wider
        // than the menu is given up and the frame stays closed.
        const int y = menu.dropDirection == 1 ? rect.top : rect.bottom - 1;
        joint = CRect(b.left + 1, y, b.right - 2, y + 1);
        if (joint.Width() > rect.Width())
            return;
        break;
    }
    case 3:
    case 4: {
        const int x = menu.dropDirection == 3 ? rect.left : rect.right - 1;
        joint = CRect(x, b.top + 1, x + 1, b.bottom - 2);
        if (joint.Height() > rect.Height())
            return;
        break;
    }
    default:
        return;
    }
    // The gap is kept only where the frame's line lies close to the button. A button ending at 22
    // grows to 23 and meets a menu that starts at 22; with a menu starting at 23 the intersection
    // is empty and the frame stays closed.
    CRect around = b;
    around.InflateRect(1, 1);
    joint.IntersectRect(&joint, &rect);
    joint.IntersectRect(&joint, &around);
    if (!joint.IsRectEmpty())
        pDC->FillRect(joint, &brushBarBkgnd);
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
    // The excluded area is read from pDC, which still holds the untouched pixels because the
    // shadow so far exists only in memory, so this must come before the copy back. The target is
    // shifted to the bitmap's origin: with area.left 100, a left of 120 becomes 20.
    CRect exclude = rectExclude;
    exclude.OffsetRect(-area.left, -area.top);
    memory.BitBlt(exclude.left, exclude.top, exclude.Width(), exclude.Height(), pDC, rectExclude.left,
                  rectExclude.top, SRCCOPY);
    pDC->BitBlt(area.left, area.top, area.Width(), area.Height(), &memory, 0, 0, SRCCOPY);
    // bitmap is declared after memory and so destroyed before it. GDI does not delete a bitmap
    // that is still selected, so the old one goes back first.
    memory.SelectObject(pOld);
}

// A case that returns has painted the bar itself; one that breaks out of the switch leaves it to
// the base class. An empty clip rect stands for the whole client area.
void CQXVPVisualManagerXP::FillBarBackground(CDC* pDC, const QXVBarFacts& bar, CRect rectClient,
                                             CRect rectClip, BOOL bNCArea) {
    using Kind = QXVBarFacts::Kind;
    const CRect rect = rectClip.IsRectEmpty() ? rectClient : rectClip;
    switch (bar.kind) {
    case Kind::ColorBar:
        if (bar.inDialog)
            break;
        pDC->FillRect(rect, bar.colorBarUsesBarBackground ? &brushBarBkgnd : &brushMenuLight);
        return;
    case Kind::Calculator:
        if (bar.inDialog)
            break;
        pDC->FillRect(rect, &brushMenuLight);
        return;
    case Kind::CalendarBar:
        pDC->FillRect(rect, &brushMenuLight);
        return;
    case Kind::PopupMenuBar:
        pDC->FillRect(rect, &brushMenuLight);
        if (bar.hasImageColumn) {
            // The column is measured from the client area and not from the clip, because a partial
            // repaint may start anywhere. It is laid over the light fill, so it has to come
            // second.
            CRect column = rectClient;
            column.right = column.left + ImageColumnWidth(bar);
            pDC->FillRect(column, &brushBarBkgnd);
        }
        return;
    case Kind::ToolBar:
        if (bar.inDialog)
            break;
        pDC->FillRect(rect, &brushBarBkgnd);
        return;
    case Kind::AutoHideDockBar:
        pDC->FillRect(rect, &brushTabBack);
        return;
    default:
        break;
    }
    CQXVPVisualManager::FillBarBackground(pDC, bar, rectClient, rectClip, bNCArea);
}

// With a padding of 3 one column is 16 + 6 = 22 wide, which makes 2 * 22 + 4 = 48 for kind 0 and
// 23 for other kinds. DrawSeparator works out its start from the same measures without calling
// this, so a change here concerns it too.
int CQXVPVisualManagerXP::ImageColumnWidth(const QXVBarFacts& bar) const {
    const int single = MenuImageWidth() + 2 * GetMenuButtonPadding();
    // A popup listing a toolbar's buttons has a check column beside the image column.
    return bar.popupMenuKind == 0 ? 2 * single + 4 : single + 1;
}

// Outside dialogs rect comes back shrunk by the border, so the caller can go on with the inside.
// The lines are drawn first because they need the outer rect.
void CQXVPVisualManagerXP::DrawBarBorder(CDC* pDC, const QXVBarFacts& bar, CRect& rect) {
    if (bar.inDialog) {
        CQXVPVisualManager::DrawBarBorder(pDC, bar, rect);
        return;
    }
    const COLORREF face = GlobalDataInstance().colorBarFace;
    qxvlook::FillBarBorderLines(pDC, rect, bar.barStyle, face, face, rect.Width() - 1);
    qxvlook::DeflateByBarBorder(rect, bar.barStyle);
}

void CQXVPVisualManagerXP::DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const QXVBarFacts& bar) {
    if (bar.inDialog) {
        CQXVPVisualManager::DrawBarGripper(pDC, rect, bHorz, bar);
        return;
    }
    // Only the horizontal brush is tested, so the vertical one used below relies on
    // CreateTearOffBrushes making both.
    if (brushGripperHorz.GetSafeHandle() == nullptr) {
        CreateTearOffBrushes();
    }
    QXVGlobalData& data = GlobalDataInstance();
    const BOOL pane = bar.kind == QXVBarFacts::Kind::DockingPane;
    // A docking pane's gripper is its title strip, which runs across the pane's own orientation.
    const BOOL horz = pane ? !bHorz : bHorz;
    CRect strip = rect;
    if (pane) {
        strip.DeflateRect(4, 0);
    } else if (bHorz) {
        // The strip is three pixels wide about the middle and stops 5 short of each end: a rect
        // from 0 to 10 has its centre at 5 and gives 4 to 7.
        const int centre = (strip.left + strip.right) / 2;
        strip = CRect(centre - 1, strip.top + 5, centre + 2, strip.bottom - 5);
    } else {
        const int centre = (strip.top + strip.bottom) / 2;
        strip = CRect(strip.left + 5, centre - 1, strip.right - 5, centre + 2);
    }
    const BOOL onFace = pane || bar.kind == QXVBarFacts::Kind::MenuBar;
    // A monochrome pattern brush takes its two colours from the DC's text and background colours,
    // so both are set before the fill. The caller's text colour is saved here, before the title
    // sets another one.
    const COLORREF oldText = pDC->SetTextColor(colorGripper);
    const COLORREF oldBk = pDC->SetBkColor(onFace ? data.colorBarFace : colorBarBkgnd);
    pDC->FillRect(strip, horz ? &brushGripperHorz : &brushGripperVert);

    if (pane) {
        CFont* pOldFont = pDC->SelectObject(horz ? &data.fontRegular : &data.fontVert);
        // OPAQUE lets the title's background cover the pattern behind it, and the spaces added at
        // both ends widen that clear patch.
        const int oldMode = pDC->SetBkMode(OPAQUE);
        pDC->SetTextColor(data.colorBarText);
        TEXTMETRICW metrics{};
        pDC->GetTextMetrics(&metrics);
        const CString text = L" " + bar.text + L" ";
        if (horz) {
            strip.top += (strip.Height() - metrics.tmHeight - 1) / 2;
            pDC->DrawText(text, &strip, 0);
        } else {
            // The text is placed from the right: a strip 20 wide and a font 13 high leave a rect
            // only (20 - 13 + 1) / 2 = 4 wide. DT_NOCLIP keeps the text from being cut off at it.
            strip.left = strip.right - (strip.Width() - metrics.tmHeight + 1) / 2;
            pDC->DrawText(text, &strip, DT_NOCLIP);
        }
        pDC->SetBkMode(oldMode);
        pDC->SelectObject(pOldFont);
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
}

// In a horizontal bar the separator is an upright line, so bIsHoriz names the bar's direction and
// not the line's.
void CQXVPVisualManagerXP::DrawSeparator(CDC* pDC, const QXVBarFacts& bar, CRect rect, BOOL bIsHoriz) {
    if (bar.inDialog) {
        CQXVPVisualManager::DrawSeparator(pDC, bar, rect, bIsHoriz);
        return;
    }
    CPen* pOld = pDC->SelectObject(&penSeparator);
    if (bIsHoriz) {
        const int x = (rect.left + rect.right) / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom - 1);
    } else {
        const int y = (rect.top + rect.bottom) / 2;
        int left = rect.left;
        int right = rect.right;
        if (bar.kind == QXVBarFacts::Kind::PopupMenuBar) {
            // A menu's separator starts right of the image column and reaches the menu's edge.
            const int m = GetMenuButtonPadding();
            // With a padding of 3 the line starts 9 + 32 + 2 = 43 right of rect.left for kind 0
            // and 16 + 3 + 1 = 20 for other kinds.
            if (!bar.hasImageColumn)
                left = 0;
            else if (bar.popupMenuKind == 0)
                left = rect.left + 3 * m + 2 * MenuImageWidth() + 2;
            else
                left = rect.left + MenuImageWidth() + m + 1;
            // The line is stretched when it ends less than 50 pixels short of the client edge: in
            // a client area ending at 200, a right of 180 becomes 200 while 150 stays.
            if (!bar.clientRect.IsRectEmpty() && bar.clientRect.right - rect.right < 50)
                right = bar.clientRect.right;
        }
        pDC->MoveTo(left, y);
        pDC->LineTo(right, y);
    }
    pDC->SelectObject(pOld);
}

// Returns the text colour that goes with the chosen fill. RoundRect draws the outline with the pen
// and the inside with the brush, so both are selected. The active caption grows by a pixel on each
// side, on a copy of the caller's rect.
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
    // Disabled outweighs highlight: it suppresses the fill and the frame and picks glyph state 1.
    // The pressed face shows only while the button is highlighted.
    const BOOL bDisabled = (nStyle & 0x40000) != 0;
    const BOOL bPressed = (nStyle & 0x20000) != 0;
    if (bHighlight && !bDisabled) {
        OnFillHighlightedArea(pDC, rect, bPressed ? &brushPressedFace : &brushHighlightFace, nullptr);
        qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    }
    qxvlook::DrawGlyphCentered(pDC, nGlyph, rect, bDisabled ? 1 : bHighlight ? 3 : 0);
}

void CQXVPVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CQXVPButtonSubject* pButton) {
    // The drop button carries the fill, the frame and the arrow; the border round the whole box is
    // a frame only, as every look and the boxes that call them draw it.
    const COLORREF oldText = pDC->GetTextColor();
    if (!bIsHighlighted && !bIsDropped) {
        pDC->FillRect(rect, &GlobalDataInstance().brushBarFace);
        qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorControlWindow);
    } else {
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &brushPressedFace : &brushHighlightFace, pButton);
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), colorHighlightBorder);
    }
    CRect glyph = rect;
    glyph.OffsetRect(1, 1);
    // Glyph state 3 needs the button to be dropped and highlighted at once; disabled comes before
    // both.
    qxvlook::DrawGlyphCentered(pDC, 0, glyph, bDisabled ? 1 : (bIsDropped && bIsHighlighted) ? 3 : 0);
    pDC->SetTextColor(oldText);
}

void CQXVPVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                             BOOL bIsHighlighted, CQXVPButtonSubject* /*pButton*/) {
    if (bIsDropped || bIsHighlighted) {
        rect.DeflateRect(1, 1);
        qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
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
    // Comes to 32 with images 16 wide, and 20 is the floor for narrower ones. Around a centre of
    // 50 the strip runs from 34 to 66.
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
        qxvlook::FrameSolid(pDC, inner, data.colorBarDarkShadow);
    }
}

// Changes the caller's rect as well as painting it. With a padding of 3, a left of 1 becomes 0 and
// right becomes 0 + 16 + 6 + 2 = 24, whatever it was before.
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
    // With this flag set the highlight starts at x 0, whatever left edge the caller gave.
    if (ditherCheckedButtons) {
        rect.left = 0;
    }
    OnFillHighlightedArea(pDC, rect, &brushHighlightFace, nullptr);
    qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    return IsLight(colorHighlightFace, 129) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// The arrow sits against the right edge with an upright line just left of it: with rect.right 100
// and a glyph 9 wide, the glyph starts at 91 and the line stands at 90. One lightness test decides
// both, so they match.
void CQXVPVisualManagerXP::OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL /*bHighlight*/) {
    const CSize size = qxvlook::GlyphSize();
    const BOOL black = IsLight(colorHighlightFace, 128);
    const CPoint at(rect.right - size.cx, rect.top + (rect.Height() - size.cy) / 2);
    qxvlook::DrawGlyphAt(pDC, 14, at, black ? 0 : 3);
    pDC->FillSolidRect(at.x - 1, rect.top + 2, 1, rect.Height() - 4,
                       black ? RGB(0, 0, 0) : RGB(255, 255, 255));
}

void CQXVPVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CQXVPBaseToolBar* /*pToolBar*/,
                                                       CRect rectBorder, CRect rectBorderSize) {
    DrawFloatBorder(pDC, rectBorder, rectBorderSize, &GlobalDataInstance().brushBarFace);
}

void CQXVPVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CQXVPAppBarWnd* /*pAppBarWnd*/, CRect rectBorder,
                                              CRect rectBorderSize) {
    DrawFloatBorder(pDC, rectBorder, rectBorderSize, &GlobalDataInstance().brushLight);
}

void CQXVPVisualManagerXP::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                       COLORREF& clrBaseGroupBorder) {
    clrBaseGroupBackground = colorBarBkgnd;
    clrBaseGroupBorder = colorMenuBorder;
}
