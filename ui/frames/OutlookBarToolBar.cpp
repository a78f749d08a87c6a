/*
 * Runs the small toolbar of page icons at the outlook window. Its buttons are tied to pages
 * through a map from button index to page index, and clicks, drawing, check marks and the cursor
 * all ask it through PageOfButton. A click changes the active page in the parent bar; the idle
 * update then reads the active page back and checks its button. Buttons outside the map, such as
 * the drop-down, keep the plain toolbar's behaviour.
 */
#include "ui/frames/OutlookBarToolBar.h"

#include "platform/user/WinUser.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/frames/OutlookCustomizeButton.h"
#include "ui/frames/OutlookWnd.h"

IMPLEMENT_DYNAMIC(CQXVPOutlookBarToolBar, CQXVPToolBar)

BEGIN_MESSAGE_MAP(CQXVPOutlookBarToolBar, CQXVPToolBar)
ON_WM_SETCURSOR()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
END_MESSAGE_MAP()

int CQXVPOutlookBarToolBar::PageOfButton(int iButton) const {
    // The answer is -1 for a button that stands for no page, and also for an index of -1 that is
    // not in the map.
    int iPage = -1;
    return m_TabButtons.Lookup(iButton, iPage) ? iPage : -1;
}

BOOL CQXVPOutlookBarToolBar::OnSendCommand(const CQXVPToolbarButton* pButton) {
    const int iPage = PageOfButton(ButtonToIndex(pButton));
    // FALSE says that the click was not a page's and leaves it to the caller.
    if (iPage < 0 || m_pParentBar == nullptr)
        return FALSE;
    // The message goes out only when the page change was accepted, with the page index in wParam.
    // The click counts as handled either way.
    if (m_pParentBar->SetActiveTab(iPage)) {
        if (CWnd* pParent = m_pParentBar->GetParent())
            pParent->SendMessage(QXVM_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(iPage), 0);
    }
    return TRUE;
}

void CQXVPOutlookBarToolBar::AdjustLocations() {
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Example: 16 by 16 icons give buttons of 26 by 30, and a glyph width of 9 gives a drop-down
    // of 19. In a client area 100 wide the drop-down takes 81 to 100 and the pages start at 55, 29
    // and 3; a fourth would start at -23 and is hidden.
    const CSize sizeButton(m_sizeIcon.cx + 10, m_sizeIcon.cy + 14);
    const int nGlyph = std::max<LONG>(CQXVPGlyphImages::GetImageSize().cx, 9);
    int x = rectClient.right;
    // Right to left from the right edge: the drop-down first, then the pages from the last one.
    for (int i = GetCount() - 1; i >= 0; --i) {
        CQXVPToolbarButton* pButton = GetButton(i);
        const BOOL bDropDown = pButton->IsKindOf(RUNTIME_CLASS(COutlookCustomizeButton));
        const int cx = bDropDown ? std::max<int>(nGlyph + 10, sizeButton.cx / 2) : sizeButton.cx;
        const CRect rect(x - cx, rectClient.top, x, rectClient.top + sizeButton.cy);
        const BOOL bFits = rect.left >= rectClient.left;
        SetButtonPlace(pButton, bFits ? rect : CRect(0, 0, 0, 0), !bFits);
        pButton->SetVisible(bFits);
        // The position moves on for a hidden button too, so once one does not fit, none to its
        // left is shown.
        x -= cx;
    }
    UpdateTooltips();
}

void CQXVPOutlookBarToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    if (m_pParentBar == nullptr)
        return;
    const int iActive = m_pParentBar->GetActiveTab();
    for (int i = 0; i < GetCount(); ++i) {
        const int iPage = PageOfButton(i);
        if (iPage < 0)
            continue;
        // The checked and disabled bits are cleared and worked out anew each time, so the button
        // of the page that was active before loses its mark.
        UINT nStyle = (GetButtonStyle(i) & ~(TBBS_CHECKED | TBBS_DISABLED)) | TBBS_CHECKBOX;
        if (iPage == iActive)
            nStyle |= TBBS_CHECKED;
        if (IsCustomizeMode())
            nStyle |= TBBS_DISABLED;
        // Idle updates come often, so the style is set only when it differs.
        if (nStyle != GetButtonStyle(i))
            SetButtonStyle(i, nStyle);
    }
}

void CQXVPOutlookBarToolBar::OnCustomizeMode(BOOL bSet) {
    CQXVPToolBar::OnCustomizeMode(bSet);
    // While customizing, the disabled window takes no mouse or keyboard input.
    EnableWindow(!bSet);
}

BOOL CQXVPOutlookBarToolBar::DrawButton(CDC* pDC, CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages,
                                        BOOL bHighlighted, BOOL bDrawDisabledImages) {
    CQXVPToolBar::DrawButton(pDC, pButton, pImages, bHighlighted, bDrawDisabledImages);
    const int iPage = PageOfButton(ButtonToIndex(pButton));
    // The page's icon is drawn over what the base has drawn; buttons that AdjustLocations found no
    // room for are left out.
    if (iPage >= 0 && m_pParentBar != nullptr && pButton->IsVisible() && !pButton->IsHidden())
        m_pParentBar->DrawPageIcon(pDC, iPage, pButton->Rect());
    return TRUE;
}

BOOL CQXVPOutlookBarToolBar::OnUserToolTip(CQXVPToolbarButton* pButton, CString& strTTText) const {
    // A button without text leaves the tooltip to the plain toolbar.
    if (pButton == nullptr || pButton->m_strText.IsEmpty())
        return CQXVPToolBar::OnUserToolTip(pButton, strTTText);
    strTTText = pButton->m_strText;
    return TRUE;
}

BOOL CQXVPOutlookBarToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    // The cursor position comes in screen coordinates and must be converted before the hit test.
    ScreenToClient(&point);
    const int iButton = HitTest(point);
    if (iButton >= 0 && PageOfButton(iButton) >= 0 && GlobalDataInstance().cursorLink != nullptr) {
        ::SetCursor(GlobalDataInstance().cursorLink);
        return TRUE;
    }
    return CQXVPToolBar::OnSetCursor(pWnd, nHitTest, message);
}

// Leaving the proposed rectangle unchanged makes the client area cover the whole window, so no
// border takes room from the buttons.
void CQXVPOutlookBarToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
