// How a control bar moves between parents: into a dock bar, out into a floating frame, back to
// where it was, and how it records where it was.

#include "ui/docking/ControlBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/CustomizeModeQuery.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MenuService.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

namespace {

// Null both for a null frame and for a frame that is no dock site, so callers need just one test.
CQXVPDockManager* SiteDockManagerOf(CWnd* pFrame) {
    auto* pSite = dynamic_cast<CQXVPDockSiteFrame*>(pFrame);
    return pSite != nullptr ? pSite->GetDockManager() : nullptr;
}

} // namespace

// The dock bar's side must be among the sides enabled for the bar: one enabled for the top alone
// is refused by a left dock bar.
BOOL CQXVPControlBar::CanBeDocked(CQXVPDockBar* pDockBar) const {
    return pDockBar != nullptr && (pDockBar->GetCurrentAlignment() & m_dwEnabledAlignment) != 0;
}

// Runs the three steps of docking in order. OnBeforeDock may refuse or put another target in place
// of pTargetBar, and OnAfterDock runs only once the bar has been accepted.
BOOL CQXVPControlBar::Dock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) {
    if (!OnBeforeDock(&pTargetBar, lpRect, nDockMethod))
        return FALSE;
    // A target that is no dock bar becomes null here. DockIntoDockBar refuses null, except for a
    // double click, where it looks up the recent dock bar itself.
    if (!DockIntoDockBar(DYNAMIC_DOWNCAST(CQXVPDockBar, pTargetBar), lpRect, nDockMethod))
        return FALSE;
    OnAfterDock(pTargetBar, lpRect, nDockMethod);
    return TRUE;
}

BOOL CQXVPControlBar::DockToTarget(CQXVPDockBar* pDockBar) {
    CQXVPBaseControlBar* pTarget = pDockBar;
    if (!OnBeforeDock(&pTarget, nullptr, QXVP_DM_MOUSE))
        return FALSE;
    if (!DockIntoDockBar(pDockBar, nullptr, QXVP_DM_MOUSE))
        return FALSE;
    OnAfterDock(pTarget, nullptr, QXVP_DM_MOUSE);
    return TRUE;
}

BOOL CQXVPControlBar::OnBeforeDock(CQXVPBaseControlBar**, LPCRECT, int) {
    if (IsFloating()) {
        // The pin state is read while the bar still has its floating frame, since docking takes it
        // out. OnAfterFloat hands the value to the next frame.
        if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            m_nPinState = pMiniFrame->GetPinState();
    }
    return TRUE;
}

void CQXVPControlBar::OnAfterDock(CQXVPBaseControlBar*, LPCRECT, int) {}

void CQXVPControlBar::OnAfterFloat() {
    SetCurrentAlignment(CBRS_ALIGN_TOP);
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->SetPinState(m_nPinState);
}

// Makes the bar a child of the dock bar and switches its style and alignment to docked. It gives
// the bar no row; that is left to the dock bar's DockControlBar.
BOOL CQXVPControlBar::MoveToDockBar(CQXVPDockBar* pDockBar, int nDockMethod) {
    if (pDockBar == nullptr)
        return FALSE;
    // A bar still held by a dock bar leaves it first, so that no dock bar keeps a bar it no longer
    // parents, nor holds one twice.
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
    // Cleared before the change of parent, so that OnBeforeChangeParent does not remove the bar a
    // second time. The new dock bar is set only after the window has moved.
    m_pParentDockBar = nullptr;
    ChangeParent(pDockBar, nDockMethod);
    m_pParentDockBar = pDockBar;
    // CalcInsideRect reads these bits: without the floating bit a gripper gets its room again, and
    // the border bits each reserve one pixel.
    SetBarStyle((GetBarStyle() & ~CBRS_FLOATING) | CBRS_BORDER_ANY);
    SetCurrentAlignment(pDockBar->GetCurrentAlignment());
    return TRUE;
}

BOOL CQXVPControlBar::DockIntoDockBar(CQXVPDockBar* pDockBar, LPCRECT lpRect, int nDockMethod) {
    if (nDockMethod == QXVP_DM_DBL_CLICK) {
        // A double click ignores the given target and goes back to the recent dock bar. With none
        // recorded, the dock manager chooses the place, and the call reports TRUE even if there is
        // no manager.
        pDockBar = m_recentDockInfo.m_pRecentDockBar;
        if (pDockBar == nullptr) {
            if (CQXVPDockManager* pManager = SiteDockManagerOf(GetDockSiteFrameWnd()))
                pManager->DockControlBar(this, 0, nullptr);
            return TRUE;
        }
    }
    if (pDockBar == nullptr || !CanBeDocked(pDockBar) || !pDockBar->CanAcceptBar(this))
        return FALSE;

    // Both the screen rectangle and the frame's moving state have to be read now, because
    // MoveToDockBar changes the parent and takes the bar out of its floating frame. A bar without
    // a floating frame counts as moving, so its drag goes on.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    const BOOL bFrameMoving = pMiniFrame == nullptr || pMiniFrame->IsMoving();

    MoveToDockBar(pDockBar, nDockMethod);
    switch (nDockMethod) {
    case QXVP_DM_MOUSE:
        pDockBar->DockControlBar(this, QXVP_DM_MOUSE, rectWnd);
        if (bFrameMoving)
            EnterDragModeKeepHotSpot();
        break;
    case QXVP_DM_DBL_CLICK:
    case QXVP_DM_RECT:
        // Unlike the mouse case, which docks at the bar's old screen rectangle, these two pass on
        // the caller's rectangle, which may be null.
        pDockBar->DockControlBar(this, nDockMethod, lpRect);
        break;
    default:
        break;
    }
    return TRUE;
}

// Moves a docked or tabbed bar into a new floating frame. The order matters: positions are read
// first, the frame is created next, and only then does the bar leave its old parent. TRUE does not
// prove that the bar floats, since it is also returned when the bar may not float or OnBeforeFloat
// refuses; FALSE means that no frame could be made.
BOOL CQXVPControlBar::FloatControlBar(CRect rectFloat, int nDockMethod, BOOL bShow) {
    if ((!IsDocked() && !IsTabbed()) || !CanFloat())
        return TRUE;

    CFrameWnd* pDockSite = GetDockSiteFrameWnd();
    CRect rectOld;
    GetWindowRect(rectOld);
    if (pDockSite != nullptr)
        pDockSite->ScreenToClient(rectOld);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // The grabbed point is turned into screen coordinates while the bar is still in its old place;
    // the end of the method needs it to put the frame under the cursor.
    CPoint ptHot = m_ptClientHotSpot;
    ClientToScreen(&ptHot);

    if (!OnBeforeFloat(rectFloat, nDockMethod))
        return TRUE;
    const CRect rectMargins(16, 16, 16, 16);
    GlobalUtilsInstance().AdjustRectToWorkArea(rectFloat, &rectMargins);

    // Created before the bar gives anything up, so on failure it is still in its old parent.
    CQXVPMiniFrameWnd* pMiniFrame = CreateDefaultMiniFrame(rectFloat);
    if (pMiniFrame == nullptr)
        return FALSE;

    // The docked place has to be recorded before OnBeforeChangeParent takes the bar out of its
    // dock bar. Applying a saved layout must not overwrite the recorded place.
    if (nDockMethod != QXVP_DM_MOUSE && SiteDockManagerOf(pDockSite) != nullptr &&
        !CQXVPDockManager::s_restoringLayout)
        StoreRecentDockSiteInfo();
    pMiniFrame->SetRecentFloatingRect(m_recentDockInfo.m_rectRecentFloatingRect);
    OnBeforeChangeParent(pMiniFrame, FALSE);

    if (nDockMethod == QXVP_DM_MOUSE) {
        // Ends the bar's own drag; the kept frame window stays until the real button release.
        CPoint ptClient = ptCursor;
        ScreenToClient(&ptClient);
        SendMessage(WM_LBUTTONUP, 0xFFFF, MAKELPARAM(ptClient.x, ptClient.y));
    }

    CWnd* pOldParent = GetParent();
    // Kept in a local because the member is cleared before OnAfterChangeParent is told where the
    // bar came from.
    CQXVPDockBar* pOldDockBar = m_pParentDockBar;
    ::SetParent(m_hWnd, pMiniFrame->GetSafeHwnd());
    m_pParentDockBar = nullptr;
    OnAfterChangeParent(pOldDockBar != nullptr ? pOldDockBar : pOldParent);

    pMiniFrame->AddControlBar(this);
    // Goes to the client origin of the frame and, as SWP_NOZORDER is left out, to the top of its
    // siblings.
    SetWindowPosDeferred(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);

    if (nDockMethod == QXVP_DM_MOUSE && (GetDockMode() & 1)) {
        pMiniFrame->EnterDragMode(nullptr);
        pMiniFrame->m_bBlockMove = TRUE;
    }

    OnAfterFloat();
    // The floating bit goes in before the layout, so that the bar is measured without a gripper.
    SetBarStyle(GetBarStyle() | CBRS_FLOATING);
    // OnAfterChangeParent has cleared the row by now, so this lays out the floating frame instead
    // of just remembering the rectangle.
    AdjustLayout();
    if (bShow)
        pMiniFrame->AdjustBarLayout();

    if (nDockMethod == QXVP_DM_MOUSE) {
        // The frame goes where the bar was grabbed stays under the cursor.
        CRect rectFrame;
        pMiniFrame->GetWindowRect(rectFrame);
        // A grabbed point outside the new frame is replaced by the middle of its width or of its
        // caption. For a frame from 100 to 300 and a cursor at 400, a grabbed x of 150 moves the
        // frame by 250 to 350; a grabbed x of 500 is replaced by 200 and moves it by 200 to 300.
        if (ptHot.x < rectFrame.left || ptHot.x > rectFrame.right)
            ptHot.x = rectFrame.CenterPoint().x;
        if (ptHot.y < rectFrame.top || ptHot.y > rectFrame.bottom)
            ptHot.y = rectFrame.top + pMiniFrame->GetCaptionHeight() / 2;
        rectFrame.OffsetRect(ptCursor - ptHot);
        pMiniFrame->SetWindowPos(nullptr, rectFrame.left, rectFrame.top, rectFrame.Width(),
                                 rectFrame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (bShow) {
        pMiniFrame->ShowWindow(SW_SHOWNA);
        // What the bar covered is erased too: the windows that grew into it paint over a background,
        // or the bar's picture stays under them.
        if (pDockSite != nullptr)
            ::RedrawWindow(pDockSite->GetSafeHwnd(), rectOld, nullptr,
                           RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN |
                               RDW_UPDATENOW | RDW_FRAME);
        if (CanFocus())
            ::SetFocus(pMiniFrame->GetSafeHwnd());
    }
    return TRUE;
}

// Makes the frame from the bar's own frame class if one is set, else from the standard one. It is
// created without WS_VISIBLE, so it stays hidden until FloatControlBar shows it.
CQXVPMiniFrameWnd* CQXVPControlBar::CreateDefaultMiniFrame(CRect rectInitial) {
    CRuntimeClass* pClass = m_pMiniFrameRTC != nullptr ? m_pMiniFrameRTC : RUNTIME_CLASS(CQXVPMiniFrameWnd);
    std::unique_ptr<CQXVPMiniFrameWnd> pMiniFrame = CreateOfClass<CQXVPMiniFrameWnd>(pClass);
    // A floating frame deletes itself only once it was made: after a failed creation it is ours.
    if (pMiniFrame == nullptr ||
        !pMiniFrame->Create(nullptr, WS_POPUP, rectInitial, GlobalDataInstance().GetTopLevelFrame(this)))
        return nullptr;
    return pMiniFrame.release();
}

// Takes the bar out of its dock bar or floating frame, sets the new parent window and returns the
// previous one. A null new parent leaves the window where it is, though the bar is still taken out
// of its old holder.
CWnd* CQXVPControlBar::ChangeParent(CWnd* pNewParent, int nDockMethod) {
    CQXVPMiniFrameWnd* pOldMiniFrame = GetParentMiniFrame();
    CWnd* pOldParent = GetParent();
    OnBeforeChangeParent(pNewParent, FALSE);

    if (pOldMiniFrame != nullptr) {
        // Docked by mouse, the frame the bar leaves stays alive until the drag ends: the bar keeps
        // dragging with the button the frame saw go down.
        const BOOL bKeepFrame = nDockMethod == QXVP_DM_MOUSE && m_hwndMiniFrameToBeClosed == nullptr;
        // The handle is fetched first, because the frame may not outlive the removal of its bar.
        // Only one frame is kept at a time: if one is already waiting to be closed, the next is
        // not kept.
        const HWND hMiniFrame = pOldMiniFrame->GetSafeHwnd();
        pOldMiniFrame->RemoveControlBar(this, FALSE, bKeepFrame);
        if (bKeepFrame) {
            m_hwndMiniFrameToBeClosed = hMiniFrame;
            ::SendMessageW(hMiniFrame, WM_LBUTTONUP, 0, 0);
        }
    }
    if (pNewParent != nullptr)
        ::SetParent(m_hWnd, pNewParent->GetSafeHwnd());
    OnAfterChangeParent(pOldParent);
    return pOldParent;
}

void CQXVPControlBar::OnBeforeChangeParent(CWnd*, BOOL) {
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
}

// Runs after the window has its new parent. The rectangle is remembered again because it is
// relative to the parent, and a bar that is no longer in a dock bar drops its dock bar and row
// pointers.
void CQXVPControlBar::OnAfterChangeParent(CWnd*) {
    RememberWindowRect();
    if (DYNAMIC_DOWNCAST(CQXVPDockBar, GetParent()) == nullptr) {
        m_pParentDockBar = nullptr;
        m_pDockBarRow = nullptr;
    }
}

// With bDelay set the docking layout is not adjusted here, so a caller can move several bars and
// lay out once.
void CQXVPControlBar::UndockControlBar(BOOL bDelay) {
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
    if (!bDelay)
        AdjustDockingLayout(nullptr);
}

// Has to run while the bar is still docked, since it copies the current dock bar and row. Outside
// a dock bar both are recorded as null and the recorded row index keeps its earlier value.
void CQXVPControlBar::StoreRecentDockSiteInfo() {
    m_recentDockInfo.m_pRecentDockBar = m_pParentDockBar;
    m_recentDockInfo.m_pRecentDockBarRow = m_pDockBarRow;
    if (m_pParentDockBar != nullptr)
        m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
    StoreRecentDockedRect();
}

void CQXVPControlBar::StoreRecentDockedRect() {
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The rectangle is relative to the dock bar or, without one, to the dock site frame; with
    // neither it stays in screen coordinates.
    CWnd* pCoordinates = m_pParentDockBar;
    if (pCoordinates == nullptr)
        pCoordinates = GetDockSiteFrameWnd();
    if (pCoordinates != nullptr)
        pCoordinates->ScreenToClient(rectWnd);
    m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = rectWnd;
}

// Tells whether the rectangle starts before the bar along the dock bar's direction. For a bar
// starting at 120, a rectangle at 100 is before it and one at 120 is not. With bScreen FALSE the
// rectangle is in the dock bar's client coordinates. A bar in no dock bar answers TRUE.
BOOL CQXVPControlBar::IsPositionBefore(CRect rect, BOOL bScreen) const {
    if (m_pParentDockBar == nullptr)
        return TRUE;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (!bScreen)
        m_pParentDockBar->ScreenToClient(rectWnd);
    return m_pParentDockBar->IsHorizontal() ? rect.left < rectWnd.left : rect.top < rectWnd.top;
}

// In a row only the remembered rectangle is refreshed, as the row places its bars; a floating bar
// passes the request to its frame.
void CQXVPControlBar::AdjustLayout() {
    if (m_pDockBarRow != nullptr) {
        RememberWindowRect();
        return;
    }
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->AdjustLayout();
}

// Gives the bar the size its layout asks for. A docked bar then remembers that size before its row
// and the frame are laid out again, so that they work with the new full size.
void CQXVPControlBar::AdjustSizeToLayout(BOOL bRecalcRow) {
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (rectWnd.Size() != size)
        SetWindowPosDeferred(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pParentDockBar == nullptr)
        return;
    RememberWindowRect();
    if (!bRecalcRow)
        return;
    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->ExpandStretchedBars(this);
    if (CFrameWnd* pFrame = GlobalDataInstance().GetTopLevelFrame(this))
        pFrame->RecalcLayout(TRUE);
}

void CQXVPControlBar::OnPressCloseButton() {
    if (!IsFloating())
        return;
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr && pMiniFrame->CanCloseMiniFrame())
        pMiniFrame->CloseMiniFrame();
}

// Puts the bar back into its recorded state. One that was floating is just shown or hidden; any
// other is docked at its saved rectangle in the dock bar found by its recorded alignment.
// Visibility comes last because it is set through the dock bar, which the bar must have joined
// first.
void CQXVPControlBar::SetDockState(CQXVPDockManager* pDockManager) {
    if (m_bRecentFloatingState) {
        ShowControlBar(GetRecentVisibleState(), TRUE, FALSE);
        return;
    }
    if (pDockManager == nullptr)
        return;
    if (CQXVPDockBar* pDockBar = pDockManager->FindDockBar(m_recentDockInfo.m_dwRecentAlignmentToFrame, TRUE))
        pDockManager->DockControlBar(this, pDockBar->GetDockBarID(), &m_rectSavedDockedRect);
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->ShowControlBarInRow(this, GetRecentVisibleState(), TRUE);
        if (m_pDockBarRow != nullptr)
            m_pDockBarRow->UpdateVisibleState(TRUE);
    }
}

void CQXVPControlBar::OnNcDestroy() {
    // The list of floating bars and the frame must forget the bar before the base handler runs, as
    // that one detaches the window handle.
    CQXVPMiniFrameWnd::RegisterFloatingBar(this, FALSE);
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    CWnd::OnNcDestroy();
}

void CQXVPControlBar::OnDestroy() {
    CWnd::OnDestroy();
}

void CQXVPControlBar::OnContextMenu(CWnd*, CPoint point) {
    // No menu while the bar is dragged, another menu is open or the toolbars are customized.
    if (GetExtraStateFlag() != 0 || CQXVPMenuService::Get().IsMenuOpen() ||
        CQXVPCustomizeModeQuery::IsCustomizeMode() || OnShowControlBarMenu(point))
        return;
    // Reached only when the bar showed no menu of its own. The dock site frame, or else the
    // top-level frame, is asked to show one, with the bar's handle and the point packed into the
    // message.
    CWnd* pTarget = GetDockSiteFrameWnd();
    if (pTarget == nullptr)
        pTarget = GlobalDataInstance().GetTopLevelFrame(this);
    if (pTarget != nullptr)
        pTarget->SendMessage(QXVTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd),
                             MAKELPARAM(point.x, point.y));
}

void CQXVPControlBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
    CWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    // The exclusive or leaves just the bits that changed, so other extended style changes do not
    // move the bar.
    const BOOL bLayoutChanged = nStyleType == GWL_EXSTYLE &&
                                ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_EX_LAYOUTRTL) != 0;
    // Switching the mirroring of a horizontal docked bar puts it back at its remembered rectangle.
    if (bLayoutChanged && IsHorizontal() && m_pParentDockBar != nullptr)
        SetWindowPosDeferred(nullptr, m_rectVirtual.left, m_rectVirtual.top, m_rectVirtual.Width(),
                             m_rectVirtual.Height(), SWP_NOZORDER);
}

// Take a sensitivity of 20, a dock bar starting at x 100 and the cursor at 90, so 10 pixels away.
// A bar from 80 to 180 has 90 percent of its width toward the dock bar, which gives a band of 18
// and TRUE; a bar from 10 to 110 has 20 percent, a band of 4 and FALSE.
BOOL CQXVPControlBar::IsCursorNearDockBar(CPoint ptCursor, const CRect& rectBar, const CRect& rectDock,
                                          int nSensitivity) {
    if (rectDock.PtInRect(ptCursor))
        return TRUE;
    // The band grows with the share of the bar that lies toward the dock bar; a bar with no extent
    // along the axis counts as lying wholly toward it.
    auto scaled = [nSensitivity](int nPart, int nWhole) {
        return nWhole <= 0 ? static_cast<double>(nSensitivity)
                           : nSensitivity * (nPart * 100.0 / nWhole) / 100.0;
    };
    double d = 0;
    double s = nSensitivity;
    // Only the first side that matches counts: a cursor off a corner is judged by its horizontal
    // distance alone. One exactly on the right or bottom edge, which PtInRect leaves out, keeps a
    // distance of 0 and passes.
    if (ptCursor.x < rectDock.left) {
        d = rectDock.left - ptCursor.x;
        s = scaled(rectBar.right - ptCursor.x, rectBar.Width());
    } else if (ptCursor.x > rectDock.right) {
        d = ptCursor.x - rectDock.right;
        s = scaled(ptCursor.x - rectBar.left, rectBar.Width());
    } else if (ptCursor.y < rectDock.top) {
        d = rectDock.top - ptCursor.y;
        s = scaled(rectBar.bottom - ptCursor.y, rectBar.Height());
    } else if (ptCursor.y > rectDock.bottom) {
        d = ptCursor.y - rectDock.bottom;
        s = scaled(ptCursor.y - rectBar.top, rectBar.Height());
    }
    return d <= s;
}

// The result has two meanings. For a bar in a dock bar, TRUE says that it has been dragged far
// enough out to leave; for any other bar, TRUE says that the dock bar found is near enough and
// accepts it.
BOOL CQXVPControlBar::FindDockTarget(int nSensitivity, CQXVPDockBar*& pTargetDockBar) {
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    pTargetDockBar = DYNAMIC_DOWNCAST(
        CQXVPDockBar, FindDockTargetInFrame(ptCursor, nSensitivity, FALSE, RUNTIME_CLASS(CQXVPDockBar)));

    if (m_pParentDockBar != nullptr) {
        CRect rectDock;
        m_pParentDockBar->GetWindowRect(rectDock);
        CRect rectRemembered;
        GetRememberedScreenRect(rectRemembered);
        CRect rectCommon;
        // The remembered rectangle stands for where the drag has taken the bar. Once it no longer
        // overlaps the dock bar, the bar leaves wherever the cursor is.
        if (!rectCommon.IntersectRect(rectDock, rectRemembered))
            return TRUE;
        const BOOL bHorz = m_pParentDockBar->IsHorizontal();
        const int nOutBefore =
            bHorz ? rectDock.left - rectRemembered.left : rectDock.top - rectRemembered.top;
        const int nOutAfter =
            bHorz ? rectRemembered.right - rectDock.right : rectRemembered.bottom - rectDock.bottom;
        // While they still overlap, the bar must stick out at one end by more than twice the
        // sensitivity and the cursor must be outside. With a sensitivity of 15, a dock bar from 0
        // to 800 and a bar remembered at 775 to 875, 75 pixels stick out, more than 30, so the
        // cursor decides.
        if (nOutBefore > 2 * nSensitivity || nOutAfter > 2 * nSensitivity)
            return !rectDock.PtInRect(ptCursor);
        return FALSE;
    }

    if (pTargetDockBar == nullptr || !CanBeDocked(pTargetDockBar))
        return FALSE;
    CRect rectDock;
    pTargetDockBar->GetWindowRect(rectDock);
    CRect rectBar;
    GetWindowRect(rectBar);
    return IsCursorNearDockBar(ptCursor, rectBar, rectDock, nSensitivity);
}
