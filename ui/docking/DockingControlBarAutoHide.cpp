// The docking pane's auto-hide mode: leaving the docking layout for a button on an auto-hide strip,
// sliding out over the client area and back.

#include "ui/docking/DockingControlBar.h"

CQXVPAutoHideToolBar* CQXVPDockingControlBar::SetAutoHideMode(BOOL, DWORD, CQXVPAutoHideToolBar*, BOOL) {
    return nullptr;
}

void CQXVPDockingControlBar::LeaveAutoHideMode(CQXVPDockingControlBar*) {
    m_bAutoHideMode = FALSE;
}

void CQXVPDockingControlBar::SetAutoHideStrip(CQXVPAutoHideToolBar* pAutoHideBar,
                                              CQXVPAutoHideButton* pAutoHideButton) {
    m_pAutoHideBar = pAutoHideBar;
    m_pAutoHideButton = pAutoHideButton;
}

BOOL CQXVPDockingControlBar::IsNotSlidingIn() const {
    return !(m_bIsSliding && m_bIsSlidingIn);
}

BOOL CQXVPDockingControlBar::CanAutoHide() const {
    return FALSE;
}

void CQXVPDockingControlBar::ToggleAutoHide() {}

void CQXVPDockingControlBar::OnPinButtonReleased() {}

void CQXVPDockingControlBar::BeginSlide(BOOL, BOOL) {}

void CQXVPDockingControlBar::Slide(BOOL) {}

BOOL CQXVPDockingControlBar::CheckStopSlideCondition(BOOL) {
    return TRUE;
}

BOOL CQXVPDockingControlBar::CheckAutoHideCondition() {
    return TRUE;
}

void CQXVPDockingControlBar::OnTimer(UINT_PTR nIDEvent) {
    CWnd::OnTimer(nIDEvent);
}

BOOL CQXVPDockingControlBar::IsVisible() const {
    if (IsAutoHideMode())
        return FALSE;
    return CQXVPControlBar::IsVisible();
}

void CQXVPDockingControlBar::ShowAutoHiddenPane(BOOL, BOOL, BOOL) {}
