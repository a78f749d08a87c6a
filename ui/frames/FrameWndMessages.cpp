// CQXVPFrameWnd's message handlers: activation, closing, sizing, the bars' commands and the
// framework's registered toolbar messages.

#include "ui/frames/FrameWnd.h"

#include "platform/afx/CmdUI.h"
#include "platform/user/AcceleratorApi.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/ToolBar.h"

#include <vector>

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPFrameWnd, CFrameWnd)
    ON_MESSAGE(WM_MENUCHAR, &CQXVPFrameWnd::OnMenuChar)
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPFrameWnd::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(QXVTOOLBAR_CREATE, &CQXVPFrameWnd::OnToolbarCreate)
    ON_REGISTERED_MESSAGE(QXVTOOLBAR_DELETE, &CQXVPFrameWnd::OnToolbarDelete)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CQXVPFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CQXVPFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CQXVPFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CQXVPFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CQXVPFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CQXVPFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()
// clang-format on

namespace {

// WM_MENUCHAR's answer for a character the frame took: close the system's menu, nothing selected.
constexpr LRESULT kMenuCharTaken = static_cast<LRESULT>(0xFFFF0002u) - static_cast<LRESULT>(0x100000000LL);

} // namespace

LRESULT CQXVPFrameWnd::OnMenuChar(WPARAM wParam, LPARAM) {
    if (m_Impl.ProcessMenuChar(LOWORD(wParam)))
        return kMenuCharTaken;
    return Default();
}

void CQXVPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) {
        if (!CQXVPToolBar::IsCustomizeMode())
            m_Impl.OnDeactivate();
    } else if (nState == WA_CLICKACTIVE) {
        UpdateWindow();
    }
}

void CQXVPFrameWnd::OnClose() {
    if (m_pPrintPreviewFrame != nullptr) {
        m_pPrintPreviewFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    m_Impl.OnCloseFrame();
    CFrameWnd::OnClose();
}

void CQXVPFrameWnd::OnDestroy() {
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    m_dockManager.Create(nullptr);
    // Bars and floating frames whose windows are still this frame's children go before the frame
    // does, while everything they may ask of it still answers.
    std::vector<HWND> children;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    for (HWND hChild : children) {
        if (::IsWindow(hChild) && ::GetParent(hChild) == m_hWnd)
            ::DestroyWindow(hChild);
    }
    CFrameWnd::OnDestroy();
}

void CQXVPFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    CFrameWnd::OnSizing(fwSide, pRect);
    AdjustDockingLayout();
}

void CQXVPFrameWnd::OnSize(UINT nType, int cx, int cy) {
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_dockManager.ShowMiniFrames(!m_bIsMinimized);
    if (!m_bIsMinimized && nType != SIZE_MAXIMIZED && !m_bWasMaximized) {
        // An ordinary resize: only the docking follows, the bars keep their own layouts.
        m_dockManager.SetResizingMark(TRUE);
        CFrameWnd::OnSize(nType, cx, cy);
        AdjustDockingLayout();
        m_dockManager.SetResizingMark(FALSE);
        return;
    }
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
        RecalcLayout();
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
}

void CQXVPFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
    m_dockManager.ShowMiniFrames(bActive);
}

LRESULT CQXVPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    const CObList& lstBars = m_dockManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CWnd*>(lstBars.GetNext(pos));
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
    }
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

LRESULT CQXVPFrameWnd::OnToolbarCreate(WPARAM, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CQXVPFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam) {
    return m_Impl.DeleteUserToolbar(reinterpret_cast<CQXVPToolBar*>(lParam));
}

BOOL CQXVPFrameWnd::OnBarCheck(UINT nID) {
    CQXVPBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

void CQXVPFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CQXVPBaseControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
}

void CQXVPFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
    m_Impl.GetFullScreenImpl().OnGetMinMaxInfo(lpMMI);
}
