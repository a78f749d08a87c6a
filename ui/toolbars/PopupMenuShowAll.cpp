// The popup's part in the shortened menus: a popup a menu button opens leaves out the commands the
// user rarely runs and ends with the show-all item; asking for every item rebuilds the same popup in
// place. A popup may also switch the shortening off while it is open (the menus of the chevron and
// of a floating toolbar's customize button list every command).

#include "ui/toolbars/PopupMenu.h"

#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/MenuSounds.h"
#include "ui/toolbars/ShowAllButton.h"

namespace {

// The recently-used mode as it stood before a popup suspended it.
BOOL s_bSavedRecentlyUsedMenus = TRUE;

} // namespace

BOOL CQXVPPopupMenu::ImportsAllCommands() const {
    // Context menus always show every item.
    return m_pParentBtn == nullptr || !CQXVPMenuBar::IsShorteningMenus();
}

void CQXVPPopupMenu::AppendShowAllItem() {
    if (m_pParentBtn == nullptr || m_wndMenuBar.AreAllCommandsShown())
        return;
    const int nCount = m_wndMenuBar.GetCount();
    if (nCount > 0 && m_wndMenuBar.GetButton(nCount - 1)->IsKindOf(RUNTIME_CLASS(CQXVPShowAllButton)))
        return;
    m_wndMenuBar.InsertButton(std::make_unique<CQXVPShowAllButton>());
}

void CQXVPPopupMenu::ShowAllCommands() {
    if (m_pParentBtn == nullptr || GetSafeHwnd() == nullptr)
        return;
    CQXVPMenuBar::SetShowAllCommands(TRUE);
    PlayMenuSound(QXV_MENUSOUND_POPUP);
    m_wndMenuBar.ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    DeleteShadowBitmaps();
    m_ptLocation = m_ptLocationInitial;
    const HWND hWnd = m_hWnd;
    // The frame may refuse the rebuilt popup, which then closes.
    if (!InitMenuBar() || !::IsWindow(hWnd))
        return;
    CaptureBeneath();
    m_wndMenuBar.SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The button's open look joins the wider popup.
    if (CQXVPToolBar* pBar = GetParentToolBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        pBar->InvalidateButton(pBar->ButtonToIndex(m_pParentBtn));
        pBar->UpdateWindow();
    }
}

LRESULT CQXVPPopupMenu::OnShowAllCommands(WPARAM, LPARAM) {
    if (!m_bIsClosing && !m_wndMenuBar.AreAllCommandsShown())
        ShowAllCommands();
    return 0;
}

void CQXVPPopupMenu::SuspendRecentlyUsedMenus() {
    if (m_bShowAllItems)
        return;
    s_bSavedRecentlyUsedMenus = CQXVPMenuBar::IsRecentlyUsedMenus();
    CQXVPMenuBar::SetRecentlyUsedMenus(FALSE);
    m_bShowAllItems = TRUE;
}

void CQXVPPopupMenu::EndShortening() {
    if (m_bShowAllItems) {
        CQXVPMenuBar::SetRecentlyUsedMenus(s_bSavedRecentlyUsedMenus);
        m_bShowAllItems = FALSE;
    }
    // A context menu closing ends the request for every item.
    if (m_pParentBtn == nullptr)
        CQXVPMenuBar::SetShowAllCommands(FALSE);
}
