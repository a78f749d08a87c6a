/*
 * Takes a frame from its ordinary window to one that fills the monitor, and back. What the return
 * needs is recorded first: the layout, saved through the workspace, and the window rectangle. Only
 * then are the bars hidden and the window enlarged. The m_bFullScreen flag governs the size limits
 * in OnGetMinMaxInfo, so both directions change it before they resize. Leaving restores the
 * window, then the hidden bars, then the saved layout, and shows a hidden menu bar last.
 */
#include "ui/frames/FullScreenImpl.h"

#include "platform/afx/FrameWnd.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockManager.h"
#include "ui/frames/FrameImpl.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

namespace {

constexpr DWORD kFullScreenBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

} // namespace

CQXVPFullScreenImpl::CQXVPFullScreenImpl(CQXVPFrameImpl* pFrameImpl) : m_pImpl(pFrameImpl) {}

// Defaulted here and not in the header, where CQXVPToolBar is only declared: the unique_ptr needs
// the complete type to delete the bar.
CQXVPFullScreenImpl::~CQXVPFullScreenImpl() = default;

CRect CQXVPFullScreenImpl::CalcFullScreenRect(const CRect& rectMonitor, const CRect& rectWindow,
                                              const CRect& rectClient) {
    // Each edge moves out by the thickness of the frame on that side. With a monitor of
    // (0,0)-(1920,1080), a window of (100,100)-(900,700) and its client area at
    // (108,131)-(892,692), the result is (-8,-31)-(1928,1088): 1936 by 1119 around a client area
    // of exactly 1920 by 1080.
    return CRect(rectMonitor.left - (rectClient.left - rectWindow.left),
                 rectMonitor.top - (rectClient.top - rectWindow.top),
                 rectMonitor.right + (rectWindow.right - rectClient.right),
                 rectMonitor.bottom + (rectWindow.bottom - rectClient.bottom));
}

void CQXVPFullScreenImpl::ShowFullScreen(CFrameWnd* pFrame) {
    CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance();
    if (m_uiFullScreenID == -1 || m_bFullScreen || pWorkspace == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    // The layout to come back to is the one saved now, under the workspace's own section.
    m_strRegSection = pWorkspace->GetRegistryBase();
    // Saved before HideBars runs; later, the layout on record would be the one with its bars
    // hidden.
    pWorkspace->SaveState(m_strRegSection, m_pImpl);

    pFrame->GetWindowRect(m_rectFramePrev);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    // GetClientRect starts at (0,0), while the window rectangle is in screen coordinates.
    // CalcFullScreenRect subtracts one from the other, so both must be on the same basis.
    pFrame->ClientToScreen(rectClient);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rectMonitor(mi.rcMonitor);
    m_rectFullScreenWindow = CalcFullScreenRect(rectMonitor, m_rectFramePrev, rectClient);

    // Set before SetWindowPos, which can make Windows ask for the size limits: with the flag off,
    // OnGetMinMaxInfo would leave the ordinary maximum in force and the window could be cut short.
    m_bFullScreen = TRUE;
    HideBars();
    // Made after HideBars has collected its list, so the bar that leaves the mode is not itself
    // hidden.
    if (m_bShowToolbar)
        CreateFullScreenBar(pFrame);
    pFrame->SetWindowPos(nullptr, m_rectFullScreenWindow.left, m_rectFullScreenWindow.top,
                         m_rectFullScreenWindow.Width(), m_rectFullScreenWindow.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->RecalcLayout();
    if (m_pwndFullScreenBar != nullptr) {
        // The bar floats by the monitor's top right corner, clear of the menu bar.
        const CSize sizeBar = m_pwndFullScreenBar->CalcFixedLayout(FALSE, TRUE);
        // On a monitor whose right edge is 1920 and top is 0, a bar 120 wide floats at (1760, 60).
        const CPoint ptFloat(rectMonitor.right - sizeBar.cx - 40, rectMonitor.top + 60);
        m_pwndFullScreenBar->FloatControlBar(CRect(ptFloat, sizeBar));
    }
}

void CQXVPFullScreenImpl::CreateFullScreenBar(CFrameWnd* pFrame) {
    auto pBar = std::make_unique<CQXVPToolBar>();
    // On failure the unfinished bar is deleted and m_pwndFullScreenBar stays null; the mode goes
    // on without a bar, which ShowFullScreen allows for.
    if (!pBar->Create(pFrame, kFullScreenBarStyle, AFX_IDW_TOOLBAR + 0x13))
        return;
    pBar->SetWindowText(L"Full Screen");
    auto pButton =
        std::make_unique<CQXVPToolbarButton>(static_cast<UINT>(m_uiFullScreenID), -1, L"Close Full Screen");
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    pBar->InsertButton(std::move(pButton));
    // No side is named for docking, so the bar keeps floating.
    pBar->EnableDocking(0);
    pBar->RecalcLayout();
    m_pwndFullScreenBar = std::move(pBar);
}

void CQXVPFullScreenImpl::HideBars() {
    m_hiddenBars.clear();
    CQXVPDockManager* pDockManager = m_pImpl->GetDockManager();
    if (pDockManager == nullptr)
        return;
    const CQXVPBaseControlBar* pMenuBar = m_pImpl->GetMenuBar();
    const auto takeIfShown = [&](CQXVPBaseControlBar* pBar) {
        // Bars already hidden are not recorded, so leaving the mode does not bring up what the
        // user had closed. A null menu bar matches no bar.
        if (pBar->IsVisible() && (pBar != pMenuBar || !m_bShowMenu))
            m_hiddenBars.push_back(pBar);
    };
    // A dock bar stays, for the menu bar it may hold: the bars in its rows go one by one.
    const CObList& bars = pDockManager->GetControlBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(bars.GetNext(pos));
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, pBar)) {
            const CObList& docked = pDockBar->GetControlBarList();
            for (POSITION posDocked = docked.GetHeadPosition(); posDocked != nullptr;)
                takeIfShown(static_cast<CQXVPBaseControlBar*>(docked.GetNext(posDocked)));
        } else {
            takeIfShown(pBar);
        }
    }
    // Hiding waits until the walk is over, so a change it makes to the manager's lists cannot
    // upset the positions used above.
    for (CQXVPBaseControlBar* pBar : m_hiddenBars)
        pBar->ShowControlBar(FALSE, FALSE, FALSE);
}

void CQXVPFullScreenImpl::ShowHiddenBars() {
    const CQXVPBaseControlBar* pMenuBar = m_pImpl->GetMenuBar();
    for (CQXVPBaseControlBar* pBar : m_hiddenBars) {
        // The menu bar comes back after the layout, as it went.
        if (pBar != pMenuBar)
            pBar->ShowControlBar(TRUE, FALSE, FALSE);
    }
    m_hiddenBars.clear();
}

void CQXVPFullScreenImpl::RestoreState(CFrameWnd* pFrame) {
    if (m_uiFullScreenID == -1)
        return;
    if (m_pwndFullScreenBar != nullptr)
        CQXVPFrameImpl::DestroyBar(std::move(m_pwndFullScreenBar));
    // Cleared before the window shrinks, so the full-screen limits no longer apply to the resize.
    m_bFullScreen = FALSE;
    pFrame->SetWindowPos(nullptr, m_rectFramePrev.left, m_rectFramePrev.top, m_rectFramePrev.Width(),
                         m_rectFramePrev.Height(), SWP_NOZORDER);

    // Painting is off while bars and layout change in several steps. Turning it on again repaints
    // nothing by itself, hence the RedrawWindow with all children further down.
    pFrame->SendMessage(WM_SETREDRAW, FALSE);
    ShowHiddenBars();
    if (CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance()) {
        // The bars the user made exist already: the reload must not make them again. The setting is
        // the application's, so it is given back as it was.
        const BOOL bLoadUserToolbars = pWorkspace->m_bLoadUserToolbars;
        pWorkspace->m_bLoadUserToolbars = FALSE;
        pWorkspace->LoadState(m_strRegSection.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strRegSection),
                              m_pImpl);
        pWorkspace->m_bLoadUserToolbars = bLoadUserToolbars;
    }
    pFrame->SendMessage(WM_SETREDRAW, TRUE);
    pFrame->RecalcLayout();
    ::RedrawWindow(pFrame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    CQXVPMenuBar* pMenuBar = m_pImpl->GetMenuBar();
    // ShowHiddenBars passed over the menu bar, so it is shown here, once the reloaded layout is in
    // place.
    if (!m_bShowMenu && pMenuBar != nullptr) {
        pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
        if (pMenuBar->IsFloating())
            ::SetFocus(pMenuBar->GetSafeHwnd());
    }
    m_hiddenBars.clear();
}

void CQXVPFullScreenImpl::OnGetMinMaxInfo(MINMAXINFO* pMMI) const {
    if (!m_bFullScreen)
        return;
    // The tracking size is raised along with the maximised size, because Windows holds an ordinary
    // resize to the former. In the example at CalcFullScreenRect both become 1936 by 1119, more
    // than the monitor itself.
    pMMI->ptMaxSize.x = pMMI->ptMaxTrackSize.x = m_rectFullScreenWindow.Width();
    pMMI->ptMaxSize.y = pMMI->ptMaxTrackSize.y = m_rectFullScreenWindow.Height();
}
