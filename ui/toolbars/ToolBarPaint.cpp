// The toolbar's painting: its non-client area through its bar helper, the client area off screen
// through the current look and the buttons' own drawing, and the answers to changed system colours,
// fonts and window positions.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/controls/ToolbarTypes.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/MemDC.h"
#include "ui/toolbars/ToolbarButton.h"

namespace {

BOOL HoldsImages(const CQXVPToolBarImages& images) {
    return images.GetCount() > 0;
}

} // namespace

// The alignment is tested first, so a bar docked left or right uses the vertical font even as a
// dialog control. The caller does not own the font and must not delete it. MeasureDC uses the same
// font, which keeps measured and drawn text in step.
CFont* CQXVPToolBar::GetBarFont() const {
    QXVGlobalData& data = GlobalDataInstance();
    if ((GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0)
        return &data.fontVert;
    if (IsDialogControl())
        return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return &data.fontRegular;
}

// Picks the large strip only outside menu mode, with large icons on and images in that strip;
// otherwise the normal one, which may itself be empty. A locked bar chooses between its own strips
// and does not fall back on the others.
CQXVPToolBarImages* CQXVPToolBar::ChooseImages(CQXVPToolBarImages& normal, CQXVPToolBarImages& large,
                                               CQXVPToolBarImages& lockedNormal,
                                               CQXVPToolBarImages& lockedLarge) const {
    CQXVPToolBarImages& ownNormal = m_bLocked ? lockedNormal : normal;
    CQXVPToolBarImages& ownLarge = m_bLocked ? lockedLarge : large;
    if (m_bMenuMode || !Settings().bLargeIcons || !HoldsImages(ownLarge))
        return &ownNormal;
    return &ownLarge;
}

// In customize mode no button of an unlocked bar looks hot. In menu mode the highlighted item
// counts even while a button is captured.
BOOL CQXVPToolBar::IsButtonHighlighted(int iIndex) const {
    if (Settings().bCustomizeMode && !m_bLocked)
        return FALSE;
    if (m_bMenuMode)
        return iIndex == m_iHighlighted;
    // A pressed button alone looks hot, wherever the pointer is.
    if (m_iButtonCapture >= 0)
        return iIndex == m_iButtonCapture;
    return iIndex == m_iHighlighted;
}

void CQXVPToolBar::InvalidateButton(int iIndex) {
    if (ButtonAt(iIndex) == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetItemRect(iIndex, rect);
    ::InvalidateRect(m_hWnd, rect, TRUE);
}

void CQXVPToolBar::OnDrawFloatingBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize) {
    VisualManagerInstance()->OnDrawFloatingToolbarBorder(pDC, this, rectBorder, rectBorderSize);
}

// Draws background, buttons and customize marks into a buffer. Image strips are prepared lazily:
// ds belongs to one strip at a time, pPrepared names it, and it is exchanged only when a button
// needs another strip.
void CQXVPToolBar::DoPaint(CDC* pDCPaint) {
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    CRect rectClient;
    GetClientRect(rectClient);
    CQXVPMemDC buffer(*pDCPaint, this);
    CDC* pDC = &buffer.GetDC();
    // Only what is being repainted is drawn in the buffer too.
    if (buffer.IsMemDC())
        pDC->IntersectClipRect(rectClip);
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const QXVGlobalData& data = GlobalDataInstance();

    // A transparent bar shows its parent's background in place of the look's fill.
    if ((GetStyle() & TBSTYLE_TRANSPARENT) != 0)
        m_BarImpl.DrawParentBackground(pDC);
    else
        pLook->OnFillBarBackground(pDC, this, rectClient, rectClip);
    OnAfterBackground(pDC);
    pDC->SetTextColor(data.colorBtnText);
    pDC->SetBkMode(TRANSPARENT);

    SharedStrips& shared = Strips();
    CQXVPToolBarImages* pImages =
        ChooseImages(shared.images, shared.large, m_ImagesLocked, m_LargeImagesLocked);
    CQXVPToolBarImages* pCold =
        ChooseImages(shared.cold, shared.largeCold, m_ColdImagesLocked, m_LargeColdImagesLocked);
    CQXVPToolBarImages* pDisabled = ChooseImages(shared.disabled, shared.largeDisabled,
                                                 m_DisabledImagesLocked, m_LargeDisabledImagesLocked);
    CQXVPToolBarImages* pMenuImages = m_bLocked ? &m_MenuImagesLocked : &shared.menu;
    CQXVPToolBarImages* pDisabledMenu = m_bLocked ? &m_DisabledMenuImagesLocked : &shared.disabledMenu;

    // Menus draw images at the strip's own size.
    const CSize sizeImage = m_bMenuMode ? CSize(-1, -1) : GetImageSize();
    // Saved because the flag lives in the look, outside this bar, and may be switched off below
    // while the buttons are drawn. It is put back at the end, and the strips are prepared with the
    // saved value.
    const BOOL bFadeInactive = pLook->fadeInactiveImages;
    CQXVPDrawState ds;
    CQXVPToolBarImages* pPrepared = nullptr;
    if (pImages->IsValid()) {
        pImages->SetTransparentColor(data.colorBtnFace);
        // Leaving here is possible because neither the font nor the look's flag has been changed
        // yet; a return placed further down would have to restore both.
        if (!pImages->PrepareDrawImage(ds, sizeImage, bFadeInactive))
            return;
        pPrepared = pImages;
    }
    // Cold images already show the buttons that are not hot; fading them again would wash them out.
    if (HoldsImages(*pCold))
        pLook->fadeInactiveImages = FALSE;

    CFont* pOldFont = pDC->SelectObject(GetBarFont());
    const BOOL bHorz = IsHorizontal();
    for (int i = 0; i < GetCount(); ++i) {
        CQXVPToolbarButton* pButton = Buttons()[static_cast<size_t>(i)];
        CRect rectIntersect;
        // Separators use no image and take their rectangle from GetInvalidateItemRect instead of
        // the button. One that ends a row is drawn with bHorz off, whatever the bar's orientation.
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0) {
            CRect rectSeparator;
            GetInvalidateItemRect(i, rectSeparator, bHorz);
            if (rectIntersect.IntersectRect(rectSeparator, rectClip) && !pButton->IsHidden())
                DrawSeparator(pDC, rectSeparator, pButton->m_bWrap ? FALSE : bHorz);
            continue;
        }
        if (!rectIntersect.IntersectRect(pButton->Rect(), rectClip) || !pDC->RectVisible(pButton->Rect()))
            continue;

        const BOOL bHighlighted = IsButtonHighlighted(i);
        CQXVPToolBarImages* pStrip = nullptr;
        BOOL bDrawDisabledImages = FALSE;
        // A user button gets no strip, so pStrip stays null for it, as it does when the bar's main
        // strip is not valid.
        if (pImages->IsValid() && !pButton->m_bUserButton) {
            // Customize mode picks images as if the button were enabled.
            const BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) != 0 && !Settings().bCustomizeMode;
            if (m_bMenuMode) {
                // In menu mode the first strip with images wins: disabled menu images for a
                // disabled item, then menu images, then the disabled toolbar strip, then the
                // normal one. Menu images come before disabled toolbar images, and
                // bDrawDisabledImages stays off for them, so the button is asked to grey them
                // itself.
                if (bDisabled && HoldsImages(*pDisabledMenu)) {
                    pStrip = pDisabledMenu;
                    bDrawDisabledImages = TRUE;
                } else if (HoldsImages(*pMenuImages)) {
                    pStrip = pMenuImages;
                } else if (bDisabled && HoldsImages(*pDisabled)) {
                    pStrip = pDisabled;
                    bDrawDisabledImages = TRUE;
                } else {
                    pStrip = pImages;
                }
            } else if (bDisabled && HoldsImages(*pDisabled)) {
                pStrip = pDisabled;
                bDrawDisabledImages = TRUE;
            } else {
                pStrip = pImages;
                // Cold images are for buttons at rest; a hot, pressed or dropped-down button keeps
                // the normal strip.
                if (!bHighlighted && (pButton->m_nStyle & TBBS_PRESSED) == 0 && !pButton->IsDroppedDown() &&
                    HoldsImages(*pCold))
                    pStrip = pCold;
            }
            // The old strip has to release ds before the next one prepares it. Neighbouring
            // buttons with the same strip share one preparation.
            if (pStrip != pPrepared) {
                if (pPrepared != nullptr)
                    pPrepared->EndDrawImage(ds);
                pStrip->SetTransparentColor(data.colorBtnFace);
                pStrip->PrepareDrawImage(ds, sizeImage, bFadeInactive);
                pPrepared = pStrip;
            }
        }
        DrawButton(pDC, pButton, pStrip, bHighlighted, bDrawDisabledImages);
    }
    // Buttons may have been removed since the selection was made, so an index past the end is
    // dropped before the marks are drawn.
    if (m_iSelected >= GetCount())
        m_iSelected = -1;
    if (Settings().bCustomizeMode && !m_bLocked)
        DrawCustomizeMarks(pDC);

    pDC->SelectObject(pOldFont);
    if (pPrepared != nullptr)
        pPrepared->EndDrawImage(ds);
    pLook->fadeInactiveImages = bFadeInactive;
}

// Answers TRUE even when the button is invisible, hidden or outside the clip region, so the result
// does not tell whether anything was drawn.
BOOL CQXVPToolBar::DrawButton(CDC* pDC, CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages,
                              BOOL bHighlighted, BOOL bDrawDisabledImages) {
    if (!pButton->IsVisible() || pButton->IsHidden() || !pDC->RectVisible(pButton->Rect()))
        return TRUE;
    const BOOL bCustomizeMode = Settings().bCustomizeMode && !m_bLocked;
    // Greying is switched off when the strip already holds disabled images; otherwise they would
    // be greyed twice.
    pButton->OnDraw(pDC, {.rect = pButton->Rect(),
                          .pImages = pImages,
                          .bHorz = IsHorizontal(),
                          .bCustomizeMode = bCustomizeMode,
                          .bHighlight = bHighlighted,
                          .bGrayDisabledButtons = !bDrawDisabledImages});
    return TRUE;
}

void CQXVPToolBar::DrawCustomizeMarks(CDC* pDC) {
    CQXVPToolbarButton* pSelected = ButtonAt(m_iSelected);
    // The index alone is not enough, as each bar has its own m_iSelected; the settings name the
    // one bar that holds the selection.
    if (Settings().pSelectedToolbar == this && pSelected != nullptr && pSelected->IsEditable()) {
        CRect rect = pSelected->Rect();
        // A button with a window of its own gets its frame one pixel higher at top and bottom. Two
        // nested frames of one pixel then make a line two pixels thick.
        if (pSelected->GetHwnd() != nullptr)
            rect.InflateRect(0, 1);
        const COLORREF clrFrame = GlobalDataInstance().colorBtnText;
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
    if (GetDropIndex() >= 0)
        DrawDragMarker(pDC);
}

void CQXVPToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) {
    VisualManagerInstance()->OnDrawSeparator(pDC, this, rect, bHorz);
}

// ---- The non-client area ----

void CQXVPToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
    // The first rectangle arrives as the proposed window rectangle and must leave as the client
    // area, so it is changed in place.
    m_BarImpl.CalcNcSize(lpncsp->rgrc[0]);
}

void CQXVPToolBar::OnNcPaint() {
    m_BarImpl.DrawNcArea();
}

// ---- System changes ----

void CQXVPToolBar::OnSysColorChange() {
    // Colours are refreshed before the look is told and before the strips reload, so that both
    // find the new values. The list covers the strips from Strips() and the bar's locked ones; a
    // strip added to either belongs here too.
    CQXVPBaseToolBar::OnSysColorChange();
    GlobalDataInstance().UpdateSysColors();
    VisualManagerInstance()->OnUpdateSystemColors();
    SharedStrips& shared = Strips();
    for (CQXVPToolBarImages* pImages :
         {&shared.images, &shared.cold, &shared.menu, &shared.disabled, &shared.disabledMenu, &shared.large,
          &shared.largeCold, &shared.largeDisabled, &m_ImagesLocked, &m_ColdImagesLocked,
          &m_DisabledImagesLocked, &m_LargeImagesLocked, &m_LargeColdImagesLocked,
          &m_LargeDisabledImagesLocked, &m_MenuImagesLocked, &m_DisabledMenuImagesLocked})
        pImages->Reload();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CQXVPToolBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CQXVPBaseToolBar::OnSettingChange(uFlags, lpszSection);
    // Other settings do not touch the fonts. For this one the fonts are renewed before the layout,
    // which measures the buttons' text with them.
    if (uFlags != SPI_SETNONCLIENTMETRICS)
        return;
    GlobalDataInstance().UpdateFonts();
    RecalcLayout();
}

void CQXVPToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    CQXVPBaseToolBar::OnWindowPosChanged(lpwndpos);
    const CSize sizeNew(lpwndpos->cx, lpwndpos->cy);
    // Compared with the old size before that is overwritten below. Growing in one direction is
    // enough: from 200 by 26 to 180 by 50 counts as grown. Under SWP_NOSIZE the cx and cy passed
    // carry no new size and are ignored.
    const BOOL bGrew =
        (lpwndpos->flags & SWP_NOSIZE) == 0 && (sizeNew.cx > m_sizeLast.cx || sizeNew.cy > m_sizeLast.cy);
    if ((lpwndpos->flags & SWP_NOSIZE) == 0) {
        m_sizeLast = sizeNew;
        // A bar that changes its size under a resize leaves the tracked edge standing nowhere.
        m_Customizing.EndResize(CPoint(), FALSE);
    }
    // The look's gradients run across the whole bar, so a bar that grew shows anew, frame and all.
    if (bGrew)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
