// The base look: popup menus, their shadow, tear-off strips, menu items and command lists.

#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManager.h"

// Turns the menu object into plain facts and leaves the painting to DrawMenuBorder, so the drawing
// code does not depend on the menu class.
void CQXVPVisualManager::OnDrawMenuBorder(CDC* pDC, CQXVPPopupMenuSubject* pMenu, CRect rect) {
    DrawMenuBorder(pDC, PopupMenuFactsOf(pMenu), rect);
}

// Two one-pixel rings, both light at the top left and dark at the bottom right, make a raised edge
// two pixels thick. The facts are not used in this look.
void CQXVPVisualManager::DrawMenuBorder(CDC* pDC, const QXVPopupMenuFacts&, CRect rect) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->Draw3dRect(&rect, data.colorBarLight, data.colorBarDarkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
}

void CQXVPVisualManager::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect&, int nDepth,
                                          int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                          CBitmap* pBmpSaveRight, BOOL bRTL) {
    CQXVPDrawManager dm(*pDC);
    // The last argument is the right-to-left flag turned round: it is TRUE for left-to-right
    // menus. The second rectangle of the hook plays no part.
    dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                  static_cast<COLORREF>(-1), !bRTL);
}

void CQXVPVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rect, &data.brushBarFace);
    // The smaller rectangle leaves a rim of bar face around the strip, two pixels at the sides and
    // one above and below.
    rect.DeflateRect(2, 1);
    pDC->FillSolidRect(&rect, bIsActive ? data.colorActiveCaption : data.colorInactiveCaption);
}

void CQXVPVisualManager::OnHighlightMenuItem(CDC* pDC, CQXVPButtonSubject* pButton, CRect rect,
                                             COLORREF& clrText) {
    HighlightMenuItem(pDC, MenuButtonFactsOf(pButton), rect, clrText);
}

// Only the background is painted. The text colour is left as it came, so the caller must already
// hold one that reads on the highlight brush.
void CQXVPVisualManager::HighlightMenuItem(CDC* pDC, const QXVButtonFacts&, CRect rect, COLORREF&) {
    pDC->FillRect(&rect, &GlobalDataInstance().brushHighlight);
}

void CQXVPVisualManager::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect& rectRarelyUsed) {
    const QXVGlobalData& data = GlobalDataInstance();
    CQXVPDrawManager dm(*pDC);
    // The highlight works over the whole rectangle, so it has to come before the bevel, which
    // would otherwise be altered too.
    dm.HighlightRect(rectRarelyUsed);
    pDC->Draw3dRect(&rectRarelyUsed, data.colorBarShadow, data.colorBarHighlight);
}

void CQXVPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                BOOL) {
    UINT state = 0;
    switch (uiSystemCommand) {
    case SC_CLOSE:
        state = DFCS_CAPTIONCLOSE;
        break;
    case SC_MINIMIZE:
        state = DFCS_CAPTIONMIN;
        break;
    case SC_RESTORE:
        state = DFCS_CAPTIONRESTORE;
        break;
    default:
        // Commands other than these three draw nothing. The early return is needed because
        // DFCS_CAPTIONCLOSE is itself 0, so a state left at 0 would paint a close button.
        return;
    }
    // The two flags are independent and can add up: a button that is both pressed and disabled is
    // drawn pushed and inactive.
    if (nStyle & TBBS_PRESSED)
        state |= DFCS_PUSHED;
    if (nStyle & TBBS_DISABLED)
        state |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rect, DFC_CAPTION, state);
}

void CQXVPVisualManager::OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bHighlight) {
    const QXVGlobalData& data = GlobalDataInstance();
    const CRect glyph = qxvlook::CenteredGlyphRect(rect);
    qxvlook::DrawGlyphCentered(pDC, 14, rect, bHighlight ? qxvlook::GlyphWhite : qxvlook::GlyphBlack);
    // The divider is two pixels wide, so the bevel comes out as one shadow column and one
    // highlight column. With the glyph starting at 20 it covers 17 and 18, leaving 19 as a gap.
    CRect line(glyph.left - 3, rect.top, glyph.left - 1, rect.bottom);
    line.DeflateRect(0, 2);
    pDC->Draw3dRect(&line, data.colorBtnShadow, data.colorBtnHighlight);
}

int CQXVPVisualManager::GetShowAllMenuItemsHeight(CDC*, const CSize&) {
    // The extra 6 leaves three pixels above and three below the glyph, which
    // OnDrawShowAllMenuItems centres in the row.
    return qxvlook::GlyphSize().cy + 6;
}

void CQXVPVisualManager::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, QXVButtonState) {
    qxvlook::DrawGlyphCentered(pDC, 8, rect, qxvlook::GlyphBlack);
}

// Fills the row and returns the text colour that goes with that fill, so the caller should draw
// the item's text in the returned colour.
COLORREF CQXVPVisualManager::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    QXVGlobalData& data = GlobalDataInstance();
    if (!bIsSelected) {
        pDC->FillRect(&rect, &data.brushBarFace);
        return data.colorBarText;
    }
    pDC->FillRect(&rect, &data.brushHighlight);
    rect.DeflateRect(1, 1);
    // A dotted frame that inverts what lies under it, so it shows on any highlight colour.
    CBrush* pOld = pDC->SelectObject(CDC::GetHalftoneBrush());
    pDC->PatBlt(rect.left, rect.top, rect.Width(), 1, PATINVERT);
    pDC->PatBlt(rect.left, rect.bottom - 1, rect.Width(), 1, PATINVERT);
    // The columns start one pixel lower and are two pixels shorter because the rows already cover
    // the corners. Inverting a corner twice would turn it back and leave a hole in the frame.
    pDC->PatBlt(rect.left, rect.top + 1, 1, rect.Height() - 2, PATINVERT);
    pDC->PatBlt(rect.right - 1, rect.top + 1, 1, rect.Height() - 2, PATINVERT);
    pDC->SelectObject(pOld);
    return data.colorHighlightText;
}
