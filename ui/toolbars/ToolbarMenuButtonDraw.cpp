// How a menu button paints itself: on a bar with its arrow part, in a popup as a menu line.

#include "platform/gdi/DC.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/UserToolIcon.h"

namespace {

using Look = CQXVPVisualManager;

// The commands that never show an image in a menu.
constexpr UINT kBackCommand = 17020;
constexpr UINT kForwardCommand = 17021;

// The glyph a system command shows in a menu without image; -1 for other commands.
int SystemCommandGlyph(UINT uiCmd) {
    switch (uiCmd) {
    case 0xF020:
        return CQXVPGlyphImages::Minimize;
    case 0xF030:
        return CQXVPGlyphImages::Maximize;
    case 0xF060:
        return CQXVPGlyphImages::Close;
    case 0xF120:
        return CQXVPGlyphImages::Restore;
    default:
        // DrawMenuItem draws a glyph only for values of 0 or more, so -1 means none.
        return -1;
    }
}

} // namespace

// With a glyph 9 wide, a horizontal button from 0 to 40 has its arrow part from 29 to 40. OnDraw
// works out its own, slightly wider arrow rectangle.
CRect CQXVPToolbarMenuButton::ArrowPartOf(const CRect& rectButton, BOOL bHorz) {
    const CSize sizeGlyph = GlyphSize();
    CRect rectArrow = rectButton;
    if (bHorz)
        rectArrow.left = rectArrow.right - sizeGlyph.cx - 2;
    else
        rectArrow.top = rectArrow.bottom - sizeGlyph.cy - 2;
    return rectArrow;
}

// Paints in layers: the fill, the base's image and text, the arrow, then the border. The base
// class and the look are given this button and not a set of states, so m_nStyle is changed for the
// time of painting and put back at the end. A return added in between would leave the button with
// the wrong style.
void CQXVPToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                    BOOL bGrayDisabledButtons) {
    if (m_bMenuMode) {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    Look* pLook = VisualManagerInstance();
    const int iPadding = pLook->GetMenuButtonPadding();
    const CSize sizeGlyph = GlyphSize();
    const BOOL bOpen = IsDroppedDown();
    const UINT nStyleOld = m_nStyle;
    // In palette mode the button itself is not shown as checked.
    if (m_bMenuPaletteMode)
        m_nStyle &= ~TBBS_CHECKED;

    // The fill covers the whole button, arrow part included, and counts an open popup as
    // highlight.
    FillInterior(pDC, rect, bHighlight || bOpen);

    // Padding is taken off along the bar's direction only: left and right on a horizontal bar, top
    // and bottom on a vertical one.
    CRect rectContent = rect;
    if (bHorz)
        rectContent.DeflateRect(iPadding, 0);
    else
        rectContent.DeflateRect(0, iPadding);
    CRect rectArrow;
    if (m_bDrawDownArrow) {
        if (bHorz) {
            rectContent.right -= sizeGlyph.cx + 2;
            // The arrow rectangle starts 1 pixel inside the content and runs to the button's outer
            // edge, padding included. For a button from 0 to 40, padding 2 and a glyph 9 wide, the
            // content ends at 27 and the arrow takes 26 to 40.
            rectArrow = CRect(rectContent.right - 1, rect.top, rect.right, rect.bottom);
        } else {
            rectContent.bottom -= sizeGlyph.cy + 2;
            rectArrow = CRect(rect.left, rectContent.bottom - 1, rect.right, rect.bottom);
        }
    }

    // A click on the arrow part of a command button shows the command part raised, not pressed.
    const BOOL bSplitClick = m_bClickedOnArrow && HasCommand() && !m_bMenuOnly;
    // The order matters: a flat look drops both states whatever was clicked, a click on the arrow
    // keeps the main part up although the popup is open, and only then does an open popup press
    // the button.
    if (pLook->flatButtonLook)
        m_nStyle &= ~(TBBS_PRESSED | TBBS_CHECKED);
    else if (bSplitClick)
        m_nStyle &= ~TBBS_PRESSED;
    else if (bOpen)
        m_nStyle |= TBBS_PRESSED;

    const BOOL bDisableFillOld = m_bDisableFill;
    // The base gets only the content rectangle, so its own fill is switched off to keep the one
    // painted above. Its border is off as well, as the border must go round the whole button.
    m_bDisableFill = TRUE;
    CQXVPToolbarButton::OnDraw(pDC, rectContent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                               bGrayDisabledButtons);
    m_bDisableFill = bDisableFillOld;

    // Uses the style as changed above. After a click on the arrow the pressed flag is gone, but
    // the open popup still counts as pushed; in a flat look the open popup is all that counts.
    const BOOL bPushed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0 || bOpen;
    if (m_bDrawDownArrow) {
        if (!pLook->flatButtonLook && bPushed)
            rectArrow.OffsetRect(1, 1);
        // A strip 2 pixels thick divides the arrow from the command part. It is drawn only when
        // the two parts act separately and the button is hot or pushed.
        if (HasCommand() && !m_bMenuOnly && (bHighlight || bPushed)) {
            CRect rectEdge = rectArrow;
            if (bHorz)
                rectEdge.right = rectEdge.left + 2;
            else
                rectEdge.bottom = rectEdge.top + 2;
            pLook->OnDrawMenuButtonBorder(
                pDC, this, rectEdge, bHighlight || bPushed ? Look::ButtonsIsPressed : Look::ButtonsIsRegular);
        }
        // While customizing, gray shows that the button cannot be stored; otherwise it shows the
        // disabled style.
        const BOOL bDisabled = bCustomizeMode ? !CanBeStored() : (m_nStyle & TBBS_DISABLED) != 0;
        // The arrow points down on a horizontal bar, and right on a vertical bar or for a
        // menu-only button.
        const int iGlyph = !bHorz || m_bMenuOnly ? CQXVPGlyphImages::ArrowRight : CQXVPGlyphImages::ArrowDown;
        qxvlook::DrawGlyphCentered(pDC, iGlyph, rectArrow,
                                   bDisabled ? qxvlook::GlyphGray : qxvlook::GlyphBlack);
    }

    if (!bCustomizeMode && bDrawBorder) {
        CRect rectBorder = rect;
        // The two parts get borders of their own: the command part raised, the arrow part pressed.
        if (bPushed && bSplitClick && !pLook->flatButtonLook) {
            CRect rectMain = rect;
            (bHorz ? rectMain.right : rectMain.bottom) = bHorz ? rectArrow.left : rectArrow.top;
            pLook->OnDrawButtonBorder(pDC, this, rectMain, Look::ButtonsIsHighlighted);
            CRect rectArrowBorder = rectArrow;
            // The arrow was shifted by 1 pixel when pushed, so this brings its border back to the
            // button's edge. In the example above the arrow is now 27 to 41: the main border
            // covers 0 to 27 and the arrow's 27 to 40.
            rectArrowBorder.right--;
            rectArrowBorder.bottom--;
            pLook->OnDrawButtonBorder(pDC, this, rectArrowBorder, Look::ButtonsIsPressed);
        } else if (bPushed) {
            // Pushed comes before highlighted, so a hot button with its popup open looks pressed.
            pLook->OnDrawButtonBorder(pDC, this, rectBorder, Look::ButtonsIsPressed);
        } else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE))) {
            pLook->OnDrawButtonBorder(pDC, this, rectBorder, Look::ButtonsIsHighlighted);
        }
    }
    m_nStyle = nStyleOld;
}

// Paints the line from left to right: image column, highlight, label and accelerator, submenu
// arrow. What the column ends up showing decides where the highlight starts, so the image and
// glyph steps must come before it.
void CQXVPToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons) {
    Look* pLook = VisualManagerInstance();
    QXVGlobalData& data = GlobalDataInstance();
    const int iPadding = pLook->GetMenuButtonPadding();
    const CSize sizeMenuImage = CQXVPToolBar::GetMenuImageSize();
    const int iImageWidth = sizeMenuImage.cx;

    const BOOL bMayShowImage = !GetCommandManager()->IsMenuItemWithoutImage(m_nID) && m_nID != kBackCommand &&
                               m_nID != kForwardCommand;
    const BOOL bDisabled = bCustomizeMode ? !CanBeStored() : (m_nStyle & TBBS_DISABLED) != 0;
    // The item whose submenu is open stays lit when the mouse moves into that submenu, until the
    // bar marks it as waiting to close.
    if (!bDisabled && IsDroppedDown() && !m_bDelayedClose)
        bHighlight = TRUE;
    const BOOL bChecked = (m_nStyle & TBBS_CHECKED) != 0;

    // With padding 2 and an image 16 wide, a line starting at 0 has its image column from 2 to 20,
    // and an image centred in it starts at 3.
    const CRect rectImage(rect.left + iPadding, rect.top, rect.left + 2 * iPadding + iImageWidth,
                          rect.bottom);
    // The filled and framed area is 1 pixel wider on each side than the image column, and 1 pixel
    // shorter at the top and bottom.
    CRect rectColumn = rectImage;
    rectColumn.InflateRect(1, 0);
    rectColumn.DeflateRect(0, 1);
    FillInterior(pDC, rectColumn, bHighlight);

    // An item without image takes its command's image when the command has one.
    if (!HasImage()) {
        // The user's image goes before the command's. Unlike the style in OnDraw, these flags stay
        // set after painting, and the user-button flag also decides below whether a tool icon is
        // tried.
        if (m_iUserImage >= 0) {
            m_bUserButton = TRUE;
            m_bImage = TRUE;
        } else if (m_iImage >= 0) {
            m_bUserButton = FALSE;
            m_bImage = TRUE;
        }
    }

    // A command that starts one of the user's tools shows the tool's icon, unless the user gave the
    // item an image of its own.
    BOOL bImageDrawn = FALSE;
    if (bMayShowImage && !m_bUserButton) {
        const CPoint ptIcon(rectImage.left + (rectImage.Width() - sizeMenuImage.cx) / 2,
                            rectImage.top + (rectImage.Height() - sizeMenuImage.cy) / 2);
        bImageDrawn = CQXVPUserToolIcon::Draw(m_nID, pDC, CRect(ptIcon, sizeMenuImage));
    }
    if (!bImageDrawn && bMayShowImage && HasImage() && pImages != nullptr) {
        CQXVPDrawState ds;
        // If the images cannot be prepared, bImageDrawn stays FALSE and a check mark or system
        // glyph may take the place.
        if (pImages->PrepareDrawImage(ds, sizeMenuImage, pLook->fadeInactiveImages)) {
            int x = rectImage.left + (rectImage.Width() - sizeMenuImage.cx) / 2;
            int y = rectImage.top + (rectImage.Height() - sizeMenuImage.cy) / 2;
            // A checked item's image moves down and right by 1 pixel when the look offsets pressed
            // images.
            if (!bCustomizeMode && bChecked && !pLook->shadowHotImages && pLook->IsOffsetPressedImage()) {
                ++x;
                ++y;
            }
            const int nSaved = pDC->SaveDC();
            // The clip keeps a shifted image inside its column; RestoreDC below removes it again.
            pDC->IntersectClipRect(&rectImage);
            // A hot image is drawn twice: first the shadow at the normal place, then the image 1
            // pixel up and left, so with x at 3 the image starts at 2.
            if (pLook->shadowHotImages && bHighlight && !bDisabled && !bChecked && !bCustomizeMode) {
                pImages->DrawImage(pDC, x, y, GetImage(), FALSE, FALSE, FALSE, TRUE);
                pImages->DrawImage(pDC, x - 1, y - 1, GetImage());
            } else {
                pImages->DrawImage(pDC, x, y, GetImage(), FALSE, bDisabled && bGrayDisabledButtons, FALSE,
                                   FALSE, !bHighlight && pLook->fadeInactiveImages);
            }
            pDC->RestoreDC(nSaved);
            pImages->EndDrawImage(ds);
            bImageDrawn = TRUE;
        }
    }

    const int iGlyphState = bDisabled ? qxvlook::GlyphGray : qxvlook::GlyphBlack;
    BOOL bGlyphDrawn = FALSE;
    // The check mark or radio dot appears only where no image was drawn. An item with an image
    // shows its checked state by the pressed frame alone.
    if (!bImageDrawn && bChecked) {
        qxvlook::DrawGlyphCentered(pDC, m_bIsRadio ? CQXVPGlyphImages::Bullet : CQXVPGlyphImages::Check,
                                   rectImage, iGlyphState);
        bGlyphDrawn = TRUE;
    }
    if (bChecked && (bImageDrawn || bGlyphDrawn)) {
        CRect rectFrame = rectColumn;
        pLook->OnDrawButtonBorder(pDC, this, rectFrame, Look::ButtonsIsPressed);
    } else if (bHighlight && bImageDrawn) {
        CRect rectFrame = rectColumn;
        pLook->OnDrawButtonBorder(pDC, this, rectFrame, Look::ButtonsIsHighlighted);
    }
    // Stands in for a missing image. It sets bGlyphDrawn so that the highlight below leaves the
    // column free.
    if (const int iSystemGlyph = SystemCommandGlyph(m_nID); !bImageDrawn && iSystemGlyph >= 0) {
        qxvlook::DrawGlyphCentered(pDC, iSystemGlyph, rectImage, iGlyphState);
        bGlyphDrawn = TRUE;
        if (bHighlight) {
            CRect rectFrame = rectColumn;
            pLook->OnDrawButtonBorder(pDC, this, rectFrame, Look::ButtonsIsHighlighted);
        }
    }

    CRect rectText = rect;
    // With padding 2 and an image 16 wide, the text starts 28 pixels from the line's left.
    rectText.left = rect.left + 3 * iPadding + iImageWidth + 6;
    COLORREF clrText = bDisabled ? data.colorGrayText : data.colorBtnText;
    if (bHighlight) {
        CRect rectHighlight(rectColumn.left, rectColumn.top, rect.right - 1, rectColumn.bottom);
        // The highlight starts right of a drawn image or glyph, at 24 in the same example, and
        // would otherwise paint over it. With an empty column it covers the column too.
        if (bImageDrawn || bGlyphDrawn)
            rectHighlight.left = rect.left + 3 * iPadding + iImageWidth + 2;
        clrText = bDisabled ? data.colorBtnFace : data.colorHighlightText;
        pLook->OnHighlightMenuItem(pDC, this, rectHighlight, clrText);
    }

    // The menu's default command is drawn bold.
    CFont* pFontOld = nullptr;
    // The font is exchanged only for the default command, so a null pFontOld at the end means
    // there is nothing to put back.
    if (const auto* pBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent);
        pBar != nullptr && HasCommand() && m_nID == pBar->GetDefaultMenuId() && !m_bMenuOnly)
        pFontOld = pDC->SelectObject(&data.fontBold);

    CString strLabel = m_strText;
    CString strAccelerator;
    // A tab divides the label from the accelerator: "Save", a tab and "Ctrl+S" give two strings,
    // the second aligned right. Without a tab the accelerator stays empty.
    if (const int iTab = m_strText.Find(L'\t'); iTab >= 0) {
        strLabel = m_strText.Left(iTab);
        strAccelerator = m_strText.Mid(iTab + 1);
    }
    CRect rectAccelerator = rectText;
    // Leaves the width of a glyph and 3 pixels at the right, so the accelerator does not run into
    // the submenu arrow.
    rectAccelerator.right = rect.right - CQXVPGlyphImages::GetImageSize().cx - 3;
    const int iBkModeOld = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrTextOld = pDC->GetTextColor();
    // The light copy, 1 pixel down and right, must be drawn before the gray text, which then
    // covers all but its edge. It is left out on a highlighted line.
    if (bDisabled && !bHighlight && pLook->embossDisabledImages) {
        pDC->SetTextColor(data.colorBtnHighlight);
        CRect rectLabelEmboss = rectText;
        rectLabelEmboss.OffsetRect(1, 1);
        CRect rectAccelEmboss = rectAccelerator;
        rectAccelEmboss.OffsetRect(1, 1);
        pDC->DrawText(strLabel, rectLabelEmboss, DT_SINGLELINE | DT_VCENTER);
        pDC->DrawText(strAccelerator, rectAccelEmboss, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    pDC->SetTextColor(clrText);
    pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->DrawText(strAccelerator, rectAccelerator, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);

    if (m_nID == static_cast<UINT>(-1) || m_bDrawDownArrow || m_bMenuOnly) {
        // The arrow of a submenu: the right-arrow symbol, the left one right to left, down when the
        // popup drops down.
        const BOOL bRTL = m_pWndParent != nullptr && (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const wchar_t* arrow = m_bDropDownArrowInMenu ? L"6" : bRTL ? L"3" : L"4";
        // This pFontOld is separate from the outer one: it brings back the label's font, bold or
        // not, and the outer one then brings back the font the caller had.
        CFont* pFontOld = pDC->SelectObject(&data.fontGlyph);
        CRect rectArrow = rect;
        pDC->DrawText(arrow, 1, rectArrow, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        pDC->SelectObject(pFontOld);
    }
    if (pFontOld != nullptr)
        pDC->SelectObject(pFontOld);
    pDC->SetTextColor(clrTextOld);
    pDC->SetBkMode(iBkModeOld);
}

int CQXVPToolbarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    const int iWidth = CQXVPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    // The arrow marks rows that have sub-items or no command of their own. It takes a square as
    // wide as the row is high: in a row 200 wide and 20 high, from 180 to 200. The returned width
    // is the base's and does not count the arrow.
    if (!HasCommand() || !m_listCommands.IsEmpty()) {
        CRect rectArrow = rect;
        rectArrow.left = rectArrow.right - rectArrow.Height();
        VisualManagerInstance()->OnDrawMenuButtonArrow(pDC, rectArrow, bSelected);
    }
    return iWidth;
}
