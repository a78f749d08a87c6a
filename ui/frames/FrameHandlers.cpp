// CQXVPFrameHandlers: the hooks of popup menus, the bars' commands and the framework's registered
// toolbar messages, shared by the framework's main frame kinds.

#include "ui/frames/FrameHandlers.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/MenuBar.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/toolbars/MenuBar.h"

namespace {

// WM_MENUCHAR's answer for a character the frame took: close the system's menu, nothing selected.
constexpr LRESULT kMenuCharTaken = static_cast<LRESULT>(0xFFFF0002u) - static_cast<LRESULT>(0x100000000LL);

} // namespace

CQXVPFrameHandlers::CQXVPFrameHandlers(CFrameWnd* pFrame)
    : QXVFrameImplSlot(pFrame), CQXVPFrameDocking(pFrame) {}

CQXVPFrameHandlers::~CQXVPFrameHandlers() = default;

// ---- Popup menus ----

BOOL CQXVPFrameHandlers::FillCustomizeCommands(CQXVPPopupMenu* pMenuPopup, UINT) {
    // The resource id is not used here: the frame implementation is asked with the popup alone.
    m_Impl.FillCustomizeCommands(pMenuPopup);
    return TRUE;
}

BOOL CQXVPFrameHandlers::OnShowPopupMenu(CQXVPPopupMenu*) {
    return TRUE;
}

// The active-menu slot is cleared only if this popup still holds it, so a popup closing late does
// not wipe out another one that became active meanwhile.
void CQXVPFrameHandlers::OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) {
    if (pMenuPopup != nullptr && CQXVPPopupMenu::GetActiveMenu() == pMenuPopup)
        CQXVPPopupMenu::SetActiveMenu(nullptr);
}

// The frame implementation is asked first and can refuse. A popup already shown is then accepted
// at once, so AddFrameItems does not add its items a second time. Otherwise the items go in before
// OnShowPopupMenu, which therefore sees the complete menu and has the last word.
BOOL CQXVPFrameHandlers::ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) {
    if (!m_Impl.OnShowPopupMenu(pMenuPopup))
        return FALSE;
    if (pMenuPopup != nullptr && pMenuPopup->m_bShown)
        return TRUE;
    if (pMenuPopup != nullptr)
        AddFrameItems(pMenuPopup);
    return OnShowPopupMenu(pMenuPopup);
}

void CQXVPFrameHandlers::PrepareCreate(CREATESTRUCT& cs) {
    PrepareDockSite();
    // Until the implementation has this pointer, its SaveDockState and LoadDockState do nothing.
    m_Impl.SetDockManager(&m_dockManager);
    m_Impl.RestorePlacement(cs);
}

void CQXVPFrameHandlers::OnFrameActivate(UINT nState) {
    // During customization the menu bar keeps its menu mode although the frame loses activation.
    // Activation other than by a click needs nothing here.
    if (nState == WA_INACTIVE) {
        if (!CQXVPToolBar::IsCustomizeMode())
            m_Impl.OnDeactivate();
    } else if (nState == WA_CLICKACTIVE) {
        m_pDockFrame->UpdateWindow();
    }
}

void CQXVPFrameHandlers::UpdateFrameMenu(HMENU hMenuAlt) {
    const HWND hFrame = m_pDockFrame->GetSafeHwnd();
    CQXVPMenuBar* pMenuBar = m_Impl.GetMenuBar();
    if (pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr || !pMenuBar->IsWindowVisible()) {
        ::SetMenu(hFrame, hMenuAlt);
        return;
    }
    ::SetMenu(hFrame, GetInPlaceActiveItem() != nullptr ? hMenuAlt : nullptr);
}

// ---- Messages ----

LRESULT CQXVPFrameHandlers::OnMenuChar(WPARAM wParam, LPARAM) {
    if (m_Impl.ProcessMenuChar(LOWORD(wParam)))
        return kMenuCharTaken;
    return m_pDockFrame->Default();
}

LRESULT CQXVPFrameHandlers::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    SendIdleUpdate(wParam, lParam);
    return 0;
}

LRESULT CQXVPFrameHandlers::OnToolbarCreate(WPARAM, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CQXVPFrameHandlers::OnToolbarDelete(WPARAM, LPARAM lParam) {
    // The pointer in lParam is only compared with the listed toolbars, so one that is not listed
    // gives 0.
    return m_Impl.DeleteUserToolbar(reinterpret_cast<CQXVPToolBar*>(lParam));
}

BOOL CQXVPFrameHandlers::OnBarCheck(UINT nID) {
    CQXVPBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    // The style bit is the bar's own, whereas IsWindowVisible would also depend on its parents. A
    // bar with WS_VISIBLE set gets FALSE here and is hidden; OnUpdateControlBarMenu reads the same
    // bit for the check mark.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

void CQXVPFrameHandlers::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CQXVPBaseControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        // The id is no bar of this frame, so another handler gets the chance to update the item.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
}
