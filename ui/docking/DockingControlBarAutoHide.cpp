// The docking pane's auto-hide mode: leaving the docking layout for a button on an auto-hide strip,
// sliding out over the client area when the button is hovered or clicked, watching the cursor while
// out, and sliding back. Three window timers drive it: one inward slide step, one outward slide
// step, and the watch of a pane that is out.

#include "ui/docking/DockingControlBar.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/AutoHideButton.h"
#include "ui/docking/AutoHideDockBar.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/ControlKey.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kSlideInTimer = 1;
constexpr UINT_PTR kSlideOutTimer = 2;
constexpr UINT_PTR kCheckTimer = 3;

// The window rectangle in the client coordinates of the dock site.
CRect RectInSite(const CWnd& wnd, CWnd* pDockSite) {
    // With no dock site the rectangle stays in screen coordinates. The slide compares rectangles
    // made with the same site, so they share one system either way.
    CRect rect;
    wnd.GetWindowRect(rect);
    if (pDockSite != nullptr)
        pDockSite->ScreenToClient(rect);
    return rect;
}

} // namespace

// ---- Entering and leaving ----

CQXVPAutoHideToolBar* CQXVPDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                              CQXVPAutoHideToolBar* pCurrAutoHideBar,
                                                              BOOL bUseTimer) {
    // Leaving goes through the dock bar that holds the strip. A pane without a strip is left as it
    // is, and the caller gets its own strip pointer back in both cases.
    if (!bMode) {
        if (m_pAutoHideBar != nullptr) {
            if (auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPAutoHideDockBar, m_pAutoHideBar->GetParentDockBar()))
                pDockBar->UnSetAutoHideMode(m_pAutoHideBar);
        }
        return pCurrAutoHideBar;
    }

    CWnd* pDockSite = GetDockSiteFrameWnd();
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(pDockSite);
    if (pDockManager == nullptr)
        return nullptr;
    const BOOL bWasAutoHide = m_bAutoHideMode;
    // BeginSlide does nothing outside this mode, so the flag has to be on before the slide at the
    // end. The two failure paths put the old value back.
    m_bAutoHideMode = TRUE;
    const CRect rectOldPlace = RectInSite(*this, pDockSite);
    // The place is recorded while the pane still has its slider, because UndockControlBar drops
    // that slider and StoreRecentDockSiteInfo finds a docked place through it. The failure paths
    // rely on this record: Dock with QXVP_DM_DBL_CLICK goes to DockAtRecentPlace.
    StoreRecentDockSiteInfo();
    UndockControlBar(FALSE);

    CQXVPSlider* pSlider = CreateDefaultSlider(dwAlignment, pDockSite);
    if (pSlider == nullptr) {
        // The pane goes back where it was, in the mode it was in.
        m_bAutoHideMode = bWasAutoHide;
        Dock(this, nullptr, QXVP_DM_DBL_CLICK);
        return nullptr;
    }
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    pSlider->SetAutoHideMode(TRUE);
    pSlider->AddControlBar(this);
    SetCurrentAlignment(dwAlignment);
    pSlider->SetCurrentAlignment(dwAlignment);

    CQXVPAutoHideToolBar* pStrip = pDockManager->AutoHideBar(this, pCurrAutoHideBar);
    if (pStrip == nullptr) {
        // No strip on that side: the slider goes, and the pane back to its recent place.
        ClearDefaultSlider();
        // The pane is detached first, since GetDefaultSlider cannot find a slider whose window is
        // gone. The slider deletes itself with its window, so the pointer is dead after this call.
        pSlider->DestroyWindow();
        m_bAutoHideMode = bWasAutoHide;
        Dock(this, nullptr, QXVP_DM_DBL_CLICK);
        return nullptr;
    }

    if ((GetStyle() & WS_VISIBLE) != 0) {
        ::RedrawWindow(pSlider->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        ::RedrawWindow(pDockSite->GetSafeHwnd(), rectOldPlace, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        ShowWindow(SW_SHOW);
    }
    // With a timer the inward slide runs on after this method returns; without one, BeginSlide has
    // already moved and hidden the pane when it comes back.
    BeginSlide(FALSE, bUseTimer);
    if (bUseTimer)
        ::SetFocus(pDockSite->GetSafeHwnd());
    SetWindowPosDeferred(nullptr, -1, -1, -1, -1,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_FRAMECHANGED);
    return pStrip;
}

// Ends the mode and docks the pane again: at its recent place when pFirstBarInGroup is null,
// otherwise as a tab of that bar, so a group can come back together.
void CQXVPDockingControlBar::LeaveAutoHideMode(CQXVPDockingControlBar* pFirstBarInGroup) {
    // Read now, because the strip pointer is cleared further down and the flag still decides
    // whether the pane comes back active.
    const BOOL bActive = m_pAutoHideBar != nullptr && m_pAutoHideBar->GetThirdStateFlag();
    m_bAutoHideMode = FALSE;
    // Both timers stop before the pane is docked, or the next tick would push the docked pane off
    // its place.
    for (UINT_PTR* pTimer : {&m_nAutoHideConditionTimerID, &m_nSlideTimer}) {
        if (*pTimer != 0) {
            KillTimer(*pTimer);
            *pTimer = 0;
        }
    }
    m_bIsSliding = FALSE;
    if (m_pAutoHideBar != nullptr)
        m_pAutoHideBar->RemoveAutoHideWindow(this);
    m_pAutoHideBar = nullptr;
    m_pAutoHideButton = nullptr;
    // The slider stood for the pane in the dock manager's auto-hide list; it leaves with the mode.
    if (CQXVPSlider* pSlider = GetDefaultSlider()) {
        ClearDefaultSlider();
        RemoveControlBarFromFrame(pSlider, TRUE, FALSE, TRUE);
    }
    // This catches a handle whose slider window no longer exists: GetDefaultSlider returned null
    // for it, yet the field was still set.
    ClearDefaultSlider();

    if (pFirstBarInGroup == nullptr) {
        if (!Dock(this, nullptr, QXVP_DM_DBL_CLICK))
            return;
    } else {
        AttachToTabWnd(pFirstBarInGroup, QXVP_DM_SHOW, bActive);
    }
    ShowControlBar(TRUE, FALSE, bActive);
    AdjustDockingLayout(nullptr);
}

void CQXVPDockingControlBar::SetAutoHideStrip(CQXVPAutoHideToolBar* pAutoHideBar,
                                              CQXVPAutoHideButton* pAutoHideButton) {
    // The two pointers belong together: CheckAutoHideCondition converts the button's rectangle
    // with the strip's client coordinates, so a button of another strip would be tested at the
    // wrong place.
    m_pAutoHideBar = pAutoHideBar;
    m_pAutoHideButton = pAutoHideButton;
}

BOOL CQXVPDockingControlBar::IsNotSlidingIn() const {
    // Both flags are needed, because m_bIsSlidingIn keeps the last direction after a slide has
    // ended.
    return !(m_bIsSliding && m_bIsSlidingIn);
}

BOOL CQXVPDockingControlBar::CanAutoHide() const {
    if ((GetControlBarStyle() & QXVP_CBRS_AUTOHIDE) == 0)
        return FALSE;
    CQXVPSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    CWnd* pFrame = GetParent();
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CQXVPMiniFrameWnd)))
        pFrame = pFrame->GetParent();
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(pFrame);
    // The masks share the CBRS_ALIGN_ bits: with left and right enabled, 0x5000, a slider at the
    // top, 0x2000, gives 0 and the answer is no.
    return pDockManager != nullptr &&
           (pDockManager->GetEnabledAutoHideAlignment() & pSlider->GetCurrentAlignment()) != 0;
}

void CQXVPDockingControlBar::ToggleAutoHide() {
    if (CQXVPSlider* pSlider = GetDefaultSlider(); pSlider != nullptr && CanAutoHide())
        SetAutoHideMode(!m_bAutoHideMode, pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY, nullptr, TRUE);
}

void CQXVPDockingControlBar::OnPinButtonReleased() {
    CWnd* pDockSite = GetDockSiteFrameWnd();
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(pDockSite);
    if (IsCtrlHeldNow() && IsAutoHideAllEnabled() && pDockSite != nullptr) {
        // Every pane of the group at once, with one repaint of the dock site at the end.
        pDockSite->SendMessage(WM_SETREDRAW, FALSE);
        if (!m_bAutoHideMode) {
            CQXVPSlider* pSlider = GetDefaultSlider();
            CQXVPBarContainerManager* pManager =
                pSlider != nullptr ? pSlider->GetContainerManager() : nullptr;
            if (pManager != nullptr) {
                // The side is read and the panes are copied into lists before the loop, because
                // SetAutoHideMode undocks a pane and so changes the manager and slider they came
                // from.
                const DWORD dwAlign = pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY;
                CObList lstBars;
                CObList lstSliders;
                pManager->GetVisibleBarsAndSliders(lstBars, lstSliders);
                for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
                    auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, lstBars.GetNext(pos));
                    if (pPane != nullptr && pPane->IsAutoHideAllEnabled())
                        pPane->SetAutoHideMode(TRUE, dwAlign, nullptr, FALSE);
                }
            }
        } else if (m_pAutoHideBar != nullptr) {
            if (auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPAutoHideDockBar, m_pAutoHideBar->GetParentDockBar()))
                pDockBar->UnSetAutoHideMode(nullptr);
        }
        pDockSite->SendMessage(WM_SETREDRAW, TRUE);
        ::RedrawWindow(pDockSite->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return;
    }
    // Without Ctrl the toggle goes through this pane's SetAutoHideMode, provided the dock manager
    // allows the slider's side. The style bit that CanAutoHide also asks for is not tested here.
    CQXVPSlider* pSlider = GetDefaultSlider();
    if (pSlider != nullptr && pDockManager != nullptr &&
        (pDockManager->GetEnabledAutoHideAlignment() & pSlider->GetCurrentAlignment()) != 0)
        SetAutoHideMode(!m_bAutoHideMode, pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY, nullptr, TRUE);
}

// ---- Sliding ----

void CQXVPDockingControlBar::BeginSlide(BOOL bSlideOut, BOOL bUseTimer) {
    if (!m_bAutoHideMode)
        return;
    // A new slide replaces whatever runs: a slide under way is stopped, so a pane can turn round
    // halfway, and the watch is stopped so it cannot start a second inward slide.
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    if (m_nAutoHideConditionTimerID != 0) {
        KillTimer(m_nAutoHideConditionTimerID);
        m_nAutoHideConditionTimerID = 0;
    }
    CQXVPSlider* pSlider = GetDefaultSlider();
    CWnd* pDockSite = GetDockSiteFrameWnd();
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(pDockSite);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const BOOL bRemote = GlobalDataInstance().isRemoteSession;
    if (!bUseTimer || bRemote) {
        // The whole way in one step: the pane and the slider that moves with it.
        CRect rectSlider;
        if (pSlider != nullptr)
            pSlider->GetWindowRect(rectSlider);
        // The step spans pane and slider together, so one move takes both past the strip: a pane
        // 200 high with a slider 4 high moves 204. A remote session uses this step with the timer,
        // so one tick covers the distance.
        m_nSlideStep = IsHorizontal() ? rectWindow.Height() + rectSlider.Height()
                                      : rectWindow.Width() + rectSlider.Width();
    }

    // Without a timer the move is inward whatever bSlideOut says. The old rectangle is kept in
    // screen coordinates, one whole-way step is made, and the windows are hidden before returning.
    if (!bUseTimer) {
        m_rectRestored = rectWindow;
        Slide(FALSE);
        ShowWindow(SW_HIDE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_HIDE);
        m_nSlideTimer = 0;
        m_bIsSliding = FALSE;
        return;
    }
    if (bSlideOut) {
        if (pDockManager != nullptr) {
            pDockManager->HideAutoHideBars(this, FALSE);
            pDockManager->AlignAutoHideBar(pSlider, FALSE);
        }
        ShowWindow(SW_SHOWNOACTIVATE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_SHOWNOACTIVATE);
    }
    // The pane slides over the panes docked at its side, and out from under the strips.
    ::BringWindowToTop(m_hWnd);
    if (pSlider != nullptr)
        ::BringWindowToTop(pSlider->GetSafeHwnd());
    // This comes after the pane and slider were raised, or they would cover the strips.
    if (m_nSlideMode == 1 && pDockManager != nullptr)
        pDockManager->BringDockBarsToTop();
    m_nSlideTimer = SetTimer(bSlideOut ? kSlideOutTimer : kSlideInTimer,
                             static_cast<UINT>(s_slideTimerInterval), nullptr);
    // The timed step is a fraction of the pane's extent across its side, and at least 1 so that a
    // thin pane still moves. If s_slideSteps were 10, a pane 205 wide would move 20 a tick and one
    // 6 wide would move 1. A remote session keeps the whole-way step set above.
    if (!bRemote && m_nSlideMode == 1) {
        const CRect rectInSite = RectInSite(*this, pDockSite);
        const BOOL bAcross = (GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        m_nSlideStep = std::max(1, (bAcross ? rectInSite.Height() : rectInSite.Width()) / s_slideSteps);
    }
    m_bIsSliding = TRUE;
    m_nSlideTicks = 0;
}

// Moves pane and slider by one step and leaves it to CheckStopSlideCondition to say whether that
// was the last one. While the mode is on a missing slider is allowed, and the pane moves alone.
void CQXVPDockingControlBar::Slide(BOOL bSlideOut) {
    CQXVPSlider* pSlider = GetDefaultSlider();
    if (!m_bAutoHideMode && (pSlider == nullptr || !::IsWindow(pSlider->GetSafeHwnd())))
        return;
    ++m_nSlideTicks;
    CWnd* pDockSite = GetDockSiteFrameWnd();
    CRect rectPane = RectInSite(*this, pDockSite);
    CRect rectSlider = pSlider != nullptr ? RectInSite(*pSlider, pDockSite) : CRect();
    if (m_nSlideMode != 1)
        return;
    // In a mirrored site x grows from the right edge, so left and right change places. The XOR
    // with both bits swaps one for the other: 0x1000 ^ 0x5000 gives 0x4000. Top and bottom stay as
    // they are.
    DWORD dwAlign = GetCurrentAlignment() & CBRS_ALIGN_ANY;
    if (pDockSite != nullptr && (pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0 &&
        (dwAlign & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0)
        dwAlign ^= CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
    // Outward is the positive direction for top and left and the negative one for bottom and
    // right. Sliding out at the right by 20 gives nStep 20 and offset.cx -20.
    const int nStep = bSlideOut ? m_nSlideStep : -m_nSlideStep;
    CSize offset(0, 0);
    switch (dwAlign) {
    case CBRS_ALIGN_TOP:
        offset.cy = nStep;
        break;
    case CBRS_ALIGN_BOTTOM:
        offset.cy = -nStep;
        break;
    case CBRS_ALIGN_LEFT:
        offset.cx = nStep;
        break;
    case CBRS_ALIGN_RIGHT:
        offset.cx = -nStep;
        break;
    default:
        return;
    }
    rectPane.OffsetRect(offset);
    rectSlider.OffsetRect(offset);

    CQXVPDockBar* pStripDockBar = m_pAutoHideBar != nullptr ? m_pAutoHideBar->GetParentDockBar() : nullptr;
    if (bSlideOut && pStripDockBar != nullptr) {
        // The last tick lands the pane's facing edge exactly on the strip's inner edge.
        const CRect rectDockBar = RectInSite(*pStripDockBar, pDockSite);
        // The correction undoes an overshoot and is zero while the pane still has way to go. At
        // the top, with the strip's bottom at 24, a pane top at 30 gives min(0, 24 - 30) = -6 and
        // ends at 24; a pane top at 10 gives min(0, 14) = 0.
        CSize back(0, 0);
        switch (dwAlign) {
        case CBRS_ALIGN_TOP:
            back.cy = std::min(0L, static_cast<long>(rectDockBar.bottom - rectPane.top));
            break;
        case CBRS_ALIGN_BOTTOM:
            back.cy = std::max(0L, static_cast<long>(rectDockBar.top - rectPane.bottom));
            break;
        case CBRS_ALIGN_LEFT:
            back.cx = std::min(0L, static_cast<long>(rectDockBar.right - rectPane.left));
            break;
        case CBRS_ALIGN_RIGHT:
            back.cx = std::max(0L, static_cast<long>(rectDockBar.left - rectPane.right));
            break;
        default:
            break;
        }
        rectPane.OffsetRect(back);
        rectSlider.OffsetRect(back);
    }
    SetWindowPosDeferred(nullptr, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    if (pSlider != nullptr)
        pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(),
                              rectSlider.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Answers TRUE when the slide is over; OnTimer asks after each step. bDirection TRUE means
// outward.
BOOL CQXVPDockingControlBar::CheckStopSlideCondition(BOOL bDirection) {
    if (!m_bAutoHideMode)
        return TRUE;
    CQXVPDockBar* pStripDockBar = m_pAutoHideBar != nullptr ? m_pAutoHideBar->GetParentDockBar() : nullptr;
    // With no strip there is no edge to measure against, and in another slide mode Slide moves
    // nothing, so the timer has to end here.
    if (pStripDockBar == nullptr || m_nSlideMode != 1)
        return TRUE;
    CWnd* pDockSite = GetDockSiteFrameWnd();
    const CRect p = RectInSite(*this, pDockSite);
    const CRect d = RectInSite(*pStripDockBar, pDockSite);
    DWORD dwAlign = GetCurrentAlignment() & CBRS_ALIGN_ANY;
    if (pDockSite != nullptr && (pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0 &&
        (dwAlign & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0)
        dwAlign ^= CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
    // Outward the slide ends when the pane's near edge reaches the strip's inner edge, inward when
    // its far edge does. At the top, with the strip's bottom at 24, a pane from 24 to 224 moving
    // in by 20 a tick stops after ten ticks, when its bottom is 24.
    switch (dwAlign) {
    case CBRS_ALIGN_TOP:
        return bDirection ? p.top >= d.bottom : p.bottom <= d.bottom;
    case CBRS_ALIGN_BOTTOM:
        return bDirection ? p.bottom <= d.top : p.top >= d.top;
    case CBRS_ALIGN_LEFT:
        return bDirection ? p.left >= d.right : p.right <= d.right;
    case CBRS_ALIGN_RIGHT:
        return bDirection ? p.right <= d.left : p.left >= d.left;
    default:
        return FALSE;
    }
}

// Run by the watch timer. The tests that hold the pane out return FALSE; TRUE means that an inward
// slide has just begun.
BOOL CQXVPDockingControlBar::CheckAutoHideCondition() {
    // The active flag follows the focus only at idle time: the focus itself is asked too.
    const HWND hFocus = ::GetFocus();
    const BOOL bFocusInside = hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    if (m_bActive || bFocusInside || m_bIsHiding || !m_bAutoHideMode)
        return FALSE;
    if (m_ToolTip.GetSafeHwnd() != nullptr && m_ToolTip.IsWindowVisible())
        return FALSE;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CQXVPSlider* pSlider = GetDefaultSlider();
    // The window under the cursor is asked as well as the rectangle, so another window lying over
    // the pane does not count as the pane.
    const HWND hUnder = ::WindowFromPoint(ptCursor);
    const auto isOf = [hUnder](HWND hWnd) {
        return hWnd != nullptr && (hUnder == hWnd || ::IsChild(hWnd, hUnder));
    };
    if (isOf(m_hWnd) || (pSlider != nullptr && isOf(pSlider->GetSafeHwnd()))) {
        CRect rectUnit;
        GetWindowRect(rectUnit);
        if (pSlider != nullptr) {
            CRect rectSlider;
            pSlider->GetWindowRect(rectSlider);
            rectUnit.UnionRect(rectUnit, rectSlider);
        }
        if (rectUnit.PtInRect(ptCursor))
            return FALSE;
    }
    // The button's rectangle is in the strip's client coordinates and the cursor in screen
    // coordinates, so it is converted first. Resting on the button keeps the pane out.
    if (m_pAutoHideButton != nullptr && m_pAutoHideBar != nullptr) {
        CRect rectButton = m_pAutoHideButton->GetRect();
        m_pAutoHideBar->ClientToScreen(rectButton);
        if (rectButton.PtInRect(ptCursor))
            return FALSE;
    }
    BeginSlide(FALSE, TRUE);
    return TRUE;
}

void CQXVPDockingControlBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kSlideInTimer || nIDEvent == kSlideOutTimer) {
        const BOOL bSlideOut = nIDEvent == kSlideOutTimer;
        m_bIsSlidingIn = !bSlideOut;
        Slide(bSlideOut);
        if (CheckStopSlideCondition(bSlideOut)) {
            KillTimer(m_nSlideTimer);
            m_nSlideTimer = 0;
            m_bIsSliding = FALSE;
            m_nSlideTicks = 0;
            CQXVPSlider* pSlider = GetDefaultSlider();
            if (bSlideOut) {
                ::RedrawWindow(m_hWnd, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
                if (pSlider != nullptr)
                    ::RedrawWindow(pSlider->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE);
                // The watch begins once the outward slide has ended, so it cannot send the pane
                // back halfway.
                m_nAutoHideConditionTimerID =
                    SetTimer(kCheckTimer, static_cast<UINT>(s_autoHideCheckInterval), nullptr);
            } else {
                ShowWindow(SW_HIDE);
                if (pSlider != nullptr)
                    pSlider->ShowWindow(SW_HIDE);
            }
        }
    } else if (nIDEvent == kCheckTimer) {
        if (CheckAutoHideCondition()) {
            KillTimer(m_nAutoHideConditionTimerID);
            m_nAutoHideConditionTimerID = 0;
        }
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

// ---- Showing and hiding while auto-hidden ----

BOOL CQXVPDockingControlBar::IsVisible() const {
    // While auto-hidden the pane's window may be hidden though the pane counts as shown, so the
    // strip's visibility answers, provided the button follows the pane.
    if (IsAutoHideMode())
        return AutoHideButtonFollowsPane() && m_pAutoHideBar != nullptr ? m_pAutoHideBar->IsVisible() : FALSE;
    return CQXVPControlBar::IsVisible();
}

void CQXVPDockingControlBar::ShowAutoHiddenPane(BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (!AutoHideButtonFollowsPane()) {
        if (m_pAutoHideButton != nullptr)
            m_pAutoHideButton->ShowAttachedWindow(TRUE);
        if (bShow && bActivate) {
            ::SetFocus(m_hWnd);
            // The flag is set along with the focus instead of being left to idle time.
            m_bActive = TRUE;
        }
        return;
    }
    if (!bShow && IsWindowVisible() && m_pAutoHideButton != nullptr)
        m_pAutoHideButton->ShowAttachedWindow(FALSE);
    if (m_pAutoHideBar != nullptr)
        m_pAutoHideBar->ShowButton(this, bShow, bDelay);
}
