/*
 * Draws and runs the menu item that expands a shortened popup. Clicking and opening both end in
 * OnClick, which reaches the popup through the item's parent bar and posts it a message, leaving
 * the rebuild to the popup. A delayed call posts nothing and at most hands the item to the bar to
 * wait.
 */
#include "ui/toolbars/ShowAllButton.h"

#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/KeyHelper.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"

IMPLEMENT_DYNCREATE(CQXVPShowAllButton, CQXVPToolbarMenuButton)

namespace {

constexpr int kShowAllWidth = 50;
// Resting on the item waits this many menu show delays.
constexpr UINT kHoverDelayFactor = 2;
// "Expand (%s)"
constexpr UINT kIdsExpand = 16025;

} // namespace

CQXVPShowAllButton::CQXVPShowAllButton() = default;

SIZE CQXVPShowAllButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) {
    return CSize(kShowAllWidth, VisualManagerInstance()->GetShowAllMenuItemsHeight(pDC, sizeDefault));
}

void CQXVPShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL, BOOL, BOOL bHighlight,
                                BOOL, BOOL) {
    using State = CQXVPVisualManager::QXVButtonState;
    CQXVPVisualManager* pLook = VisualManagerInstance();
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    const BOOL bPressed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    // Highlight is tested first here, so an item both pressed and highlighted gets the highlighted
    // fill but the pressed border.
    const State stateFill = bHighlight ? State::ButtonsIsHighlighted
                            : bPressed ? State::ButtonsIsPressed
                                       : State::ButtonsIsRegular;
    pLook->OnFillButtonInterior(pDC, this, rectInner, stateFill);
    pLook->OnDrawShowAllMenuItems(pDC, rectInner, stateFill);
    // A pressed look wins over a hot one for the border.
    if (bPressed)
        pLook->OnDrawButtonBorder(pDC, this, rectInner, State::ButtonsIsPressed);
    else if (bHighlight)
        pLook->OnDrawButtonBorder(pDC, this, rectInner, State::ButtonsIsHighlighted);
}

BOOL CQXVPShowAllButton::OnClick(CWnd*, BOOL bDelay) {
    // The item must sit in a popup's menu bar whose direct parent is the popup; anywhere else the
    // click returns FALSE and posts nothing.
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, GetParentWnd());
    auto* pPopup = pBar != nullptr ? DYNAMIC_DOWNCAST(CQXVPPopupMenu, pBar->GetParent()) : nullptr;
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return FALSE;
    if (bDelay) {
        if (CQXVPMenuBar::IsShowAllMenusAfterDelay())
            pBar->SetDelayedSubMenu(this, kHoverDelayFactor);
        // TRUE even when the delay option is off: the call counts as handled, and the menu stays
        // short until a real click.
        return TRUE;
    }
    // The rebuild deletes this item: it waits until the click that got here is over.
    pPopup->PostMessage(CQXVPPopupMenu::kMsgShowAllCommands);
    return TRUE;
}

BOOL CQXVPShowAllButton::OpenPopupMenu(CWnd* pWnd) {
    return OnClick(pWnd, FALSE);
}

int CQXVPShowAllButton::OnToolHitTest(const CWnd*, TTTOOLINFOW* pTI) {
    if (pTI == nullptr)
        return FALSE;
    // This accelerator exists only to be spelled out as Ctrl+Down in the tip; nothing is
    // registered here.
    const ACCEL accel{FVIRTKEY | FCONTROL, VK_DOWN, 0};
    CString strKey;
    CQXVPKeyHelper(&accel).Format(strKey);
    CString strFormat;
    strFormat.LoadString(kIdsExpand);
    CString strTip;
    strTip.Format(strFormat.GetString(), strKey.GetString());
    // strTip frees its buffer on return, so the tip gets a heap copy, which its receiver must
    // release with free.
    pTI->lpszText = ::wcsdup(strTip);
    pTI->uId = 0;
    return TRUE;
}
