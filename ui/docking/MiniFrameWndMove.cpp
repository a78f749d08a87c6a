// Moving a floating frame with the mouse held on its caption, and docking it: the outline in the
// standard mode, the frame itself following the cursor in the immediate mode with the dock manager
// deciding (after a short rest over a target) when it docks, and the double click that sends the
// bar back to its recent docked place.

#include "platform/gdi/SystemImages.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/ControlKey.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MenuService.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/foundation/GlobalData.h"

namespace {

constexpr DWORD kDockModeImmediate = 0x01;
constexpr DWORD kDockModeStandard = 0x02;
constexpr DWORD kDockModeSmart = 0x80;
// Dock methods: back to the recent docked place, and into a given rectangle.
constexpr int kDockMethodRecent = 2;
constexpr int kDockMethodRect = 4;

} // namespace

// ---- Starting and ending a move ----

void CQXVPMiniFrameWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // A press on the floating frame ends the menu that is open.
    CQXVPMenuService::Get().CloseOpenMenu();
    m_bMoved = FALSE;
    if (m_nHot != 0) {
        m_nHit = m_nHot;
        if (CQXVPCaptionButton* pButton = FindButton(m_nHit)) {
            pButton->m_bPushed = TRUE;
            RedrawButton(pButton);
        }
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    EnterDragMode(nullptr);
    TransferDragStateToBar();
    if (CQXVPControlBar* pBar = GetContainedControlBar())
        pBar->m_bClickPassed = TRUE;
    if (GetContainedToolBar() == nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    CWnd::OnLButtonDown(nFlags, point);
}

void CQXVPMiniFrameWnd::EnterDragMode(HWND hWndToDestroyOnRelease) {
    if (m_bCaptured)
        return;
    ::SetCapture(m_hWnd);
    if (hWndToDestroyOnRelease != nullptr && m_hWndToDestroyOnRelease == nullptr)
        m_hWndToDestroyOnRelease = hWndToDestroyOnRelease;
    m_bCaptured = TRUE;
    SetDragMode(TRUE);
    GetCursorPos(&m_dragFrameImpl.m_ptHot);
    const DWORD dwMode = GetDockMode();
    if ((dwMode & kDockModeImmediate) && !(dwMode & kDockModeSmart))
        ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
    GetCursorPos(&m_ptPressed);
    if (CQXVPDockManager* pDockManager = GetDockManager())
        pDockManager->SortMiniFramesByZOrder();
}

void CQXVPMiniFrameWnd::SetDragMode(BOOL bOnOff) {
    CQXVPControlBar* pBar = GetContainedControlBar();
    if (pBar != nullptr)
        pBar->SetExtraStateFlag(bOnOff);
    if (bOnOff)
        return;
    if (::IsWindow(m_hWndToDestroyOnRelease))
        ::DestroyWindow(m_hWndToDestroyOnRelease);
    m_hWndToDestroyOnRelease = nullptr;
    if (pBar != nullptr && pBar->m_hwndMiniFrameToBeClosed != m_hWnd) {
        if (::IsWindow(pBar->m_hwndMiniFrameToBeClosed))
            ::DestroyWindow(pBar->m_hwndMiniFrameToBeClosed);
        pBar->m_hwndMiniFrameToBeClosed = nullptr;
    }
}

void CQXVPMiniFrameWnd::EndMove() {
    // A frame that stopped moving must not dock later when a delay it waited for runs out.
    KillDelayedDockTimer();
    if (!m_bCaptured)
        return;
    // The bar that just docked may hold the capture by now; only the frame's own is released.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    m_bCaptured = FALSE;
    SetDragMode(FALSE);
}

void CQXVPMiniFrameWnd::TransferDragStateToBar() {
    GetWindowRect(m_rectRecentFloatingRect);
    CQXVPControlBar* pBar = GetContainedControlBar();
    if (pBar == nullptr)
        return;
    pBar->m_recentDockInfo.m_rectRecentFloatingRect = m_rectRecentFloatingRect;
    CPoint ptCursor;
    GetCursorPos(&ptCursor);
    pBar->ScreenToClient(&ptCursor);
    pBar->m_ptClientHotSpot = ptCursor;
}

// ---- A move step ----

void CQXVPMiniFrameWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bBlockMove) {
        m_bBlockMove = FALSE;
        return;
    }
    if (!m_bCaptured) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        OnTrackCaptionButtons(ptScreen);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    CPoint ptCursor;
    GetCursorPos(&ptCursor);
    const DWORD dwMode = GetDockMode();
    if (!m_bMoved) {
        if (ptCursor == m_ptPressed)
            return;
        m_bMoved = TRUE;
        if ((dwMode & kDockModeSmart) && CanStartSmartDocking())
            GetDockManager()->StartSmartDocking(this);
    }

    s_bInMouseMove = TRUE;
    CQXVPSmartDockingManager* pSmart = (dwMode & kDockModeSmart) ? FindSmartDocking() : nullptr;
    if (pSmart != nullptr)
        pSmart->OnMouseMove(ptCursor);
    if (dwMode & kDockModeStandard) {
        m_dragFrameImpl.MoveDragFrame();
    } else if (dwMode & kDockModeImmediate) {
        // While a marker is lit the frame stays and the place highlight shows where it would dock;
        // a FALSE answer of the dock site means the bar docked meanwhile and left this frame.
        const BOOL bStays = pSmart != nullptr && pSmart->IsStarted() && TrackSmartDocking(*pSmart, ptCursor);
        if (!bStays && NotifyDockSiteOfMove()) {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            const CPoint ptOffset = ptCursor - m_dragFrameImpl.m_ptHot;
            SetWindowPos(nullptr, rectWindow.left + ptOffset.x, rectWindow.top + ptOffset.y, -1, -1,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            m_dragFrameImpl.m_ptHot = ptCursor;
            GetWindowRect(m_dragFrameImpl.m_rectDrag);
        }
        if (!(dwMode & kDockModeSmart))
            ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
    }
    s_bInMouseMove = FALSE;
}

void CQXVPMiniFrameWnd::OnMoving(UINT fwSide, LPRECT pRect) {
    CWnd::OnMoving(fwSide, pRect);
    NotifyDockSiteOfMove();
}

BOOL CQXVPMiniFrameWnd::NotifyDockSiteOfMove() {
    auto* pDockSite = dynamic_cast<CQXVPDockSiteFrame*>(GetDockSiteFrameWnd());
    return pDockSite != nullptr && pDockSite->OnMoveMiniFrame(this);
}

void CQXVPMiniFrameWnd::SetDelayedDockTimer(UINT nElapse) {
    KillDelayedDockTimer();
    m_nDelayedDockTimer = SetTimer(kDelayedDockTimer, nElapse, nullptr);
}

void CQXVPMiniFrameWnd::KillDelayedDockTimer() {
    if (m_nDelayedDockTimer != 0) {
        KillTimer(m_nDelayedDockTimer);
        m_nDelayedDockTimer = 0;
    }
}

void CQXVPMiniFrameWnd::MoveDragFrame() {
    m_dragFrameImpl.MoveDragFrame(TRUE);
}

// ---- Releasing, cancelling ----

void CQXVPMiniFrameWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    m_bMoved = FALSE;
    if (m_nHit != 0 && !m_bCaptured) {
        const UINT nHit = m_nHit;
        StopCaptionButtonsTracking();
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        const CQXVPCaptionButton* pButton = ButtonFromPoint(ptScreen);
        if (pButton != nullptr && pButton->GetHit() == nHit) {
            if (nHit == kHitPin) {
                m_bPinned = !m_bPinned;
            } else if (nHit == kHitClose) {
                if (CanCloseMiniFrame()) {
                    CloseMiniFrame();
                    return;
                }
            } else {
                OnCaptionButtonClick(nHit);
            }
        }
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    if (m_bCaptured) {
        EndMove();
        BOOL bDocked = FALSE;
        if (DockControlBar(bDocked) == nullptr && !bDocked)
            m_dragFrameImpl.Reset();
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CQXVPMiniFrameWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar != VK_ESCAPE || !m_bCaptured) {
        CWnd::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    if (GetDockMode() & kDockModeStandard) {
        OnCancelMode();
        CWnd::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // The move ends whatever the docking answers: nothing stays captured, no half-ended move and no
    // marker is left.
    EndMove();
    StopSmartDocking();
    CQXVPControlBar* pBar = GetContainedControlBar();
    if (pBar != nullptr && pBar->GetEnabledAlignment() != 0) {
        pBar->m_recentDockInfo.m_rectRecentFloatingRect = m_rectRecentFloatingRect;
        if (pBar->Dock(pBar, nullptr, kDockMethodRecent))
            return;
    }
    // A bar that may not dock, or whose dock was refused, goes back to where the move began.
    SetWindowPos(nullptr, m_rectRecentFloatingRect.left, m_rectRecentFloatingRect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CQXVPMiniFrameWnd::OnCancelMode() {
    StopCaptionButtonsTracking();
    if (m_bCaptured) {
        const DWORD dwMode = GetDockMode();
        if (dwMode & kDockModeStandard) {
            m_dragFrameImpl.EndDrawDragFrame();
            CQXVPControlBar* pBar = GetContainedControlBar();
            if (!IsWindowVisible() && pBar != nullptr && pBar->GetParent() == this &&
                pBar->Dock(pBar, nullptr, kDockMethodRecent))
                pBar->ShowControlBar(TRUE, FALSE, TRUE);
        } else if (CQXVPSmartDockingManager* pSmart = FindSmartDocking();
                   pSmart != nullptr && pSmart->IsStarted()) {
            m_dragFrameImpl.RemovePlaceholderTab(nullptr);
            pSmart->Stop();
        } else if (m_hWnd != nullptr && IsWindowVisible()) {
            // The frame followed the mouse: it goes back to where the move began.
            SetWindowPos(nullptr, m_rectRecentFloatingRect.left, m_rectRecentFloatingRect.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        EndMove();
    }
    CWnd::OnCancelMode();
}

void CQXVPMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (ButtonFromPoint(ptScreen) == nullptr)
        DockToRecentPos();
    CWnd::OnLButtonDblClk(nFlags, point);
}

// ---- Docking ----

void CQXVPMiniFrameWnd::DockToRecentPos() {
    CQXVPControlBar* pBar = GetContainedControlBar();
    if (pBar == nullptr || pBar->GetEnabledAlignment() == 0)
        return;
    TransferDragStateToBar();
    pBar->Dock(pBar, nullptr, kDockMethodRecent);
}

BOOL CQXVPMiniFrameWnd::DockFrame(int nStatus, CQXVPBaseControlBar* pTarget, int) {
    if (nStatus == 0)
        return TRUE;
    if (nStatus == 2 && (pTarget == nullptr || !pTarget->CanBeAttached()))
        return TRUE;
    if (pTarget != nullptr && pTarget->GetParentMiniFrame() != nullptr)
        return TRUE;
    const BOOL bWasMoving = m_bCaptured;
    EndMove();
    m_nDockStatus = nStatus;
    m_pDockingTarget = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pTarget);
    BOOL bDocked = FALSE;
    CQXVPControlBar* pBar = DockControlBar(bDocked);
    m_pDockingTarget = nullptr;
    if (pBar != nullptr && bDocked) {
        pBar->AdjustDockingLayout(nullptr);
        // The button is still down: the docked bar goes on being dragged.
        if (bWasMoving)
            pBar->EnterDragMode(FALSE);
        return FALSE;
    }
    // Nothing docked: the frame floats on, still following the mouse.
    if (bWasMoving && ::IsWindow(m_hWnd))
        EnterDragMode();
    return TRUE;
}

CQXVPControlBar* CQXVPMiniFrameWnd::DockControlBar(BOOL& bWasDocked) {
    bWasDocked = FALSE;
    if (GetDockManager() == nullptr)
        return nullptr;
    const DWORD dwMode = GetDockMode();
    const CQXVPSmartDockingManager* pSmart = (dwMode & kDockModeSmart) ? FindSmartDocking() : nullptr;
    if ((dwMode & kDockModeImmediate) && (pSmart == nullptr || !pSmart->IsStarted())) {
        // A docking pane docks at the frame edge or beside the pane under the cursor (status 1), or
        // joins that pane's tabs (status 2); a plain bar docks through the dock manager instead.
        CQXVPControlBar* pBar = GetContainedControlBar();
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar);
        if (pPane == nullptr && pBar != nullptr)
            return DockPlainBarAtCursor(*pBar, bWasDocked);
        CQXVPControlBar* pResult = pPane;
        if (pPane != nullptr && m_nDockStatus == 1) {
            bWasDocked = pPane->Dock(m_pDockingTarget, nullptr, QXVP_DM_MOUSE);
        } else if (pPane != nullptr && m_nDockStatus == 2 && m_pDockingTarget != nullptr) {
            StopSmartDocking();
            pResult = pPane->AttachToTabWnd(m_pDockingTarget, QXVP_DM_MOUSE, TRUE, nullptr);
            bWasDocked = pResult != nullptr;
        }
        StopSmartDocking();
        m_nDockStatus = 0;
        return pResult;
    }
    if (!(dwMode & (kDockModeStandard | kDockModeSmart)))
        return nullptr;

    const CRect rectDrag = m_dragFrameImpl.m_rectDrag;
    const CRect rectDockPlace = m_dragFrameImpl.m_rectExpectedDocked;
    // The outline is erased whatever is dragged: an outline left drawn would stay on the desktop.
    m_dragFrameImpl.EndDrawDragFrame(TRUE);
    CFrameWnd* pTopFrame = GlobalDataInstance().GetTopLevelFrame(this);
    const BOOL bLayoutLocked = CQXVPDockManager::s_layoutLocked;
    CQXVPDockManager::s_layoutLocked = TRUE;
    CQXVPDockingControlBar* pDocked = DockByDrag(bWasDocked);
    CQXVPDockManager::s_layoutLocked = bLayoutLocked;
    if (pDocked == nullptr && !bWasDocked && !rectDockPlace.IsRectEmpty())
        bWasDocked = DockAtOutlinePlace(rectDockPlace);
    // Only now: the docking above reads the marker the cursor was on.
    StopSmartDocking();
    if (pTopFrame != nullptr)
        pTopFrame->RecalcLayout(TRUE);
    if (!rectDrag.IsRectEmpty() && pDocked == nullptr && !bWasDocked) {
        SetWindowPos(nullptr, rectDrag.left, rectDrag.top, rectDrag.Width(), rectDrag.Height(),
                     SWP_NOZORDER | SWP_NOCOPYBITS);
        if (!IsWindowVisible() && GetVisibleBarCount() > 0)
            ShowWindow(SW_SHOW);
    }
    return nullptr;
}

CQXVPControlBar* CQXVPMiniFrameWnd::DockPlainBarAtCursor(CQXVPControlBar& bar, BOOL& bWasDocked) {
    // Moving, the bar waits for the hand to rest over a dock bar, so that it is not caught by every
    // one it crosses; let go over one, it docks there at once.
    bWasDocked = FALSE;
    CQXVPDockBar* pDockBar = nullptr;
    if (bar.GetEnabledAlignment() == 0 || IsCtrlHeld() ||
        !bar.FindDockTarget(CQXVPDockManager::s_dockSensitivity, pDockBar) || pDockBar == nullptr)
        return nullptr;
    bWasDocked = bar.DockToTarget(pDockBar);
    return bWasDocked ? &bar : nullptr;
}

BOOL CQXVPMiniFrameWnd::DockAtOutlinePlace(const CRect& rectPlace) {
    // The outline showed the bar docked at a frame edge: the release docks it there, in the dock bar
    // of that edge, at the place shown.
    CQXVPControlBar* pBar = GetContainedControlBar();
    CQXVPDockManager* pDockManager = GetDockManager();
    if (pBar == nullptr || pDockManager == nullptr || IsCtrlHeld())
        return FALSE;
    CPoint ptCursor;
    GetCursorPos(&ptCursor);
    DWORD dwAlign = 0;
    BOOL bOuterEdge = FALSE;
    if (!pDockManager->HitTestDockEdge(ptCursor, dwAlign, bOuterEdge))
        return FALSE;
    CQXVPDockBar* pDockBar = pDockManager->FindDockBar(dwAlign, TRUE);
    if (pDockBar == nullptr || !pBar->CanBeDocked(pDockBar))
        return FALSE;
    CRect rectInDockBar = rectPlace;
    pDockBar->ScreenToClient(rectInDockBar);
    return pBar->Dock(pDockBar, rectInDockBar, kDockMethodRect);
}

CQXVPDockingControlBar* CQXVPMiniFrameWnd::DockByDrag(BOOL& bWasDocked) {
    bWasDocked = FALSE;
    auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, GetContainedControlBar());
    if (pPane == nullptr || !CanBeDocked())
        return nullptr;
    if ((GetDockMode() & kDockModeStandard) && !pPane->IsWindowVisible())
        pPane->ShowWindow(SW_SHOW);
    return DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pPane->DockOnDrag(bWasDocked));
}

BOOL CQXVPMiniFrameWnd::CanBeDocked() const {
    if (IsCtrlHeld())
        return FALSE;
    CQXVPDockManager* pDockManager = GetDockManager();
    if (pDockManager == nullptr)
        return TRUE;
    CPoint ptCursor;
    GetCursorPos(&ptCursor);
    CRect rectPreview;
    BOOL bDrawTab = FALSE;
    CQXVPDockingControlBar* pTarget = nullptr;
    pDockManager->GetDockPreviewRect(const_cast<CQXVPMiniFrameWnd*>(this), ptCursor, rectPreview, bDrawTab,
                                     pTarget);
    return !rectPreview.IsRectEmpty();
}

CQXVPMiniFrameWnd::TearOffMove CQXVPMiniFrameWnd::MoveTearOffFrame() {
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, GetControlBar());
    if (pBar == nullptr)
        return kTearOffNotMoved;
    // What the menu covered is painted before the frame starts to move over it.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        if (!::GetMessageW(&msg, nullptr, WM_PAINT, WM_PAINT))
            return kTearOffNotMoved;
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() != nullptr)
        return kTearOffNotMoved;

    ::SetCapture(pBar->GetSafeHwnd());
    CRect rectFrame;
    GetWindowRect(rectFrame);
    const CPoint ptGrip(rectFrame.CenterPoint().x, rectFrame.top + 5);
    ::SetCursorPos(ptGrip.x, ptGrip.y);
    const CSize offset = ptGrip - rectFrame.TopLeft();
    BOOL bTornOff = FALSE;
    BOOL bStop = FALSE;
    while (!bStop && ::GetCapture() == pBar->GetSafeHwnd()) {
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The program still ends: the quit goes back to its own loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_LBUTTONUP:
            bTornOff = TRUE;
            bStop = TRUE;
            break;
        case WM_RBUTTONDOWN:
            bStop = TRUE;
            break;
        case WM_KEYDOWN:
            bStop = msg.wParam == VK_ESCAPE;
            break;
        case WM_MOUSEMOVE: {
            const CPoint ptTopLeft = CPoint(msg.pt) - offset;
            SetWindowPos(nullptr, ptTopLeft.x, ptTopLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        default:
            ::DispatchMessageW(&msg);
            break;
        }
    }
    ::ReleaseCapture();
    return bTornOff ? kTearOffReleased : kTearOffCancelled;
}

void CQXVPMiniFrameWnd::MoveMiniFrame(int dx, int dy) {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    MoveWindow(rectWindow.left + dx, rectWindow.top + dy, rectWindow.Width(), rectWindow.Height(), TRUE);
}
