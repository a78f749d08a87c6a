// The menu bar's layout between runs: the layout of the frame's default menu is kept in the registry
// beside the toolbars' (under id 0), the layouts of the other menus it showed in the saved-menu store.

#include "ui/toolbars/MenuBar.h"

#include "platform/afx/FrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/MenuHash.h"

namespace {

// The default menu's layout is stored under this id, apart from every toolbar's.
constexpr UINT kDefaultMenuStateId = 0;

} // namespace

void CQXVPMenuBar::ShowKeptLayout(HMENU hMenu) {
    if (hMenu != nullptr && !MenuHashInstance().LoadMenuBar(hMenu, this))
        BuildItems(hMenu);
    if (m_hWnd == nullptr)
        return;
    RecalcLayout();
    RebuildAccelerationKeys();
    if (m_pParentFrame != nullptr)
        m_pParentFrame->RecalcLayout();
}

BOOL CQXVPMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT) {
    // The maximised document window's buttons are no part of any stored layout.
    const BOOL bMaximizeMode = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    CMenuHash& savedMenus = MenuHashInstance();
    if (m_hMenu != nullptr)
        savedMenus.SaveMenuBar(m_hMenu, this);
    BOOL bSaved = FALSE;
    if (m_hDefaultMenu != nullptr &&
        (m_hDefaultMenu == m_hMenu || savedMenus.LoadMenuBar(m_hDefaultMenu, this)))
        bSaved = CQXVPToolBar::SaveState(lpszProfileName, nIndex, kDefaultMenuStateId);
    if (m_hMenu != m_hDefaultMenu)
        ShowKeptLayout(m_hMenu);
    if (bMaximizeMode)
        RestoreMaximizeMode(TRUE);
    return bSaved;
}

BOOL CQXVPMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT) {
    if (m_hDefaultMenu == nullptr)
        return FALSE;
    const BOOL bMaximizeMode = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    CMenuHash& savedMenus = MenuHashInstance();
    if (m_hMenu != nullptr && m_hMenu != m_hDefaultMenu)
        savedMenus.SaveMenuBar(m_hMenu, this);
    const BOOL bLoaded = CQXVPToolBar::LoadState(lpszProfileName, nIndex, kDefaultMenuStateId);
    if (!bLoaded || IsOriginalItemsChanged()) {
        // The stored layout cannot be used: the menu as built, and the owner may adjust it.
        BuildItems(m_hDefaultMenu);
        if (CWnd* pOwner = GetOwnerOrParent())
            pOwner->SendMessage(QXVTOOLBAR_RESETMENU, m_uiDefaultMenuResId, 0);
    }
    savedMenus.SaveMenuBar(m_hDefaultMenu, this);
    ShowKeptLayout(m_hMenu);
    if (bMaximizeMode)
        RestoreMaximizeMode(TRUE);
    return bLoaded;
}
