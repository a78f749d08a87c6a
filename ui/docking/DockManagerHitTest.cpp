// The dock manager's answers for a point on the screen: which bar, floating frame or frame edge lies
// there, where a dropped window would go, and when a moved floating frame docks.

#include "ui/docking/DockManager.h"

#include "platform/kernel/Clock.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/ControlKey.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMath.h"

namespace {

// The docking answers of a floating frame's bar.
constexpr int kAnswerNothing = 0;
constexpr int kAnswerDockBar = 1;
constexpr int kAnswerFrameEdge = 2;
constexpr int kAnswerTab = 3;

// A floating frame's bar may join a shared floating frame under the cursor: a pane that floats in
// shared frames, or no bar at all (the frame of an emptied group).
BOOL TakesMultiFrameStep(CWnd* pHeld) {
    // An emptied group's frame holds no bar to read a style from, so it takes the step without the
    // style test below.
    if (pHeld == nullptr) {
        return TRUE;
    }
    // A held window that is not a docking pane fails the downcast, so a toolbar's frame never
    // takes the step.
    auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pHeld);
    return pPane != nullptr && (pPane->GetBarStyle() & CBRS_FLOAT_MULTI) != 0;
}

} // namespace

// Floating frames are asked first because they lie above the docked bars; then the listed bars are
// walked in list order and the first match wins. A null answer means that no bar fits or that a
// side marker is lit.
CQXVPBaseControlBar* CQXVPDockManager::ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExact,
                                                           CRuntimeClass* pBarClass, BOOL bVisibleOnly,
                                                           const CQXVPBaseControlBar* pIgnore) const {
    // A lit side marker docks at the frame's edge, whatever lies under the cursor.
    if (const CQXVPSmartDockingManager* pSmart = GetActiveSmartDockingManager()) {
        const int nCode = pSmart->GetHighlightedCode();
        if (nCode >= docking::kSideMarkerFirst && nCode <= docking::kSideMarkerLast)
            return nullptr;
    }
    // The whole frame around the ignored bar is passed over, not just the bar. Otherwise a dragged
    // frame, which lies under the cursor itself, would hide what is below it.
    const CQXVPMiniFrameWnd* pIgnoreFrame = pIgnore != nullptr ? pIgnore->GetParentMiniFrame() : nullptr;
    if (CQXVPMiniFrameWnd* pMiniFrame = MiniFrameFromPoint(pt, pIgnoreFrame)) {
        CQXVPBaseControlBar* pBar = pMiniFrame->BarFromPoint(pt.x, pt.y, nSensitivity, bVisibleOnly);
        // A frame that yields no fitting bar does not end the search: the docked bars are still
        // tried below.
        if (pBar != nullptr && pBar != pIgnore && (pBarClass == nullptr || pBar->IsKindOf(pBarClass))) {
            return pBar;
        }
    }
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(m_lstBars.GetNext(pos));
        if ((pBarClass != nullptr && !pBar->IsKindOf(pBarClass)) || (bVisibleOnly && !pBar->IsVisible()) ||
            pBar == pIgnore) {
            continue;
        }
        CRect rect;
        pBar->GetWindowRect(&rect);
        // The margin applies to listed bars only when bExact is FALSE. With a sensitivity of 10, a
        // bar spanning x 100 to 200 is hit from 90 to 209, since PtInRect leaves out the right and
        // bottom edges.
        if (!bExact) {
            rect.InflateRect(nSensitivity, nSensitivity);
        }
        if (rect.PtInRect(pt)) {
            return pBar;
        }
    }
    return nullptr;
}

// Where frames overlap, the one listed first is returned, so the answer is the topmost frame only
// while the list is in the order SortMiniFramesByZOrder gives it.
CQXVPMiniFrameWnd* CQXVPDockManager::MiniFrameFromPoint(CPoint pt, const CQXVPMiniFrameWnd* pIgnore,
                                                        BOOL bMultiOnly) const {
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        auto* pMiniFrame = static_cast<CQXVPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        // With bMultiOnly every frame returned is a CQXVPMultiMiniFrameWnd, which the static_cast
        // in OnMoveMiniFrame relies on.
        if (pMiniFrame == pIgnore || !pMiniFrame->IsWindowVisible() ||
            (bMultiOnly && !pMiniFrame->IsKindOf(RUNTIME_CLASS(CQXVPMultiMiniFrameWnd)))) {
            continue;
        }
        CRect rect;
        pMiniFrame->GetWindowRect(&rect);
        if (rect.PtInRect(pt)) {
            return pMiniFrame;
        }
    }
    return nullptr;
}

CQXVPBaseControlBar* CQXVPDockManager::BarEdgeFromPoint(CPoint pt, int nSensitivity, DWORD& dwAlign,
                                                        CRuntimeClass* pBarClass,
                                                        const CQXVPBaseControlBar* pIgnore) const {
    dwAlign = 0;
    // Any class is asked for here and the class is checked afterwards, so a bar of another class
    // at the point ends the search instead of being looked through. Hidden bars count too.
    CQXVPBaseControlBar* pBar = ControlBarFromPoint(pt, nSensitivity, TRUE, nullptr, FALSE, pIgnore);
    if (pBar == nullptr || (pBarClass != nullptr && !pBar->IsKindOf(pBarClass))) {
        return nullptr;
    }
    CRect rect;
    pBar->GetWindowRect(&rect);
    if (!GlobalUtilsInstance().HitTestEdge(pt, nullptr, nSensitivity, const_cast<CQXVPDockManager*>(this),
                                           FALSE, dwAlign, CBRS_ALIGN_ANY, &rect)) {
        return nullptr;
    }
    return pBar;
}

// Tells which side of the docking area the point is near, and whether it is the outer or the inner
// rectangle's side. The sides are limited to those enabled for docking in the frame.
BOOL CQXVPDockManager::HitTestDockEdge(CPoint pt, DWORD& dwAlign, BOOL& bOuterEdge) const {
    dwAlign = 0;
    auto* self = const_cast<CQXVPDockManager*>(this);
    // The outer rectangle goes first, so where both edges are within reach, as when the two
    // rectangles coincide, the outer one wins.
    for (BOOL bOuter : {TRUE, FALSE}) {
        CRect rect = bOuter ? m_rectOuter : m_rectInner;
        // Both rectangles are kept in the dock site's client coordinates, while the point is a
        // screen point; only this copy is converted.
        if (m_pDockSite != nullptr) {
            m_pDockSite->ClientToScreen(&rect);
        }
        if (GlobalUtilsInstance().HitTestEdge(pt, nullptr, s_dockSensitivity, self, bOuter, dwAlign,
                                              m_dwEnabledDockAlign, &rect)) {
            bOuterEdge = bOuter;
            return TRUE;
        }
    }
    bOuterEdge = FALSE;
    return FALSE;
}

// The answer is either the pane's own HitTest result, with pTarget set to that pane, or the frame
// edge, with pTarget null. Callers need both the return value and pTarget to tell the cases apart.
int CQXVPDockManager::DockingBarFromPoint(CPoint pt, int nSensitivity, DWORD dwEnabledAlign,
                                          CQXVPBaseControlBar*& pTarget, const CQXVPBaseControlBar* pIgnore,
                                          const CQXVPBaseControlBar* pDragged) const {
    // Floating frames of several panes, the other answer, are asked by their own branch.
    pTarget =
        ControlBarFromPoint(pt, nSensitivity, TRUE, RUNTIME_CLASS(CQXVPDockingControlBar), TRUE, pIgnore);
    if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pTarget)) {
        BOOL bCounts = TRUE;
        // A pane in a floating frame counts only when both it and the dragged bar have
        // CBRS_FLOAT_MULTI; without a dragged bar it never counts, and the frame edge is tried
        // instead. A pane docked at a side that is not enabled ends the search at once.
        if (pPane->GetParentMiniFrame() != nullptr) {
            const BOOL bDraggedMulti =
                pDragged != nullptr && (pDragged->GetBarStyle() & CBRS_FLOAT_MULTI) != 0;
            bCounts = bDraggedMulti && (pPane->GetBarStyle() & CBRS_FLOAT_MULTI) != 0;
        } else if ((pPane->GetCurrentAlignment() & dwEnabledAlign) == 0) {
            return kAnswerNothing;
        }
        if (bCounts) {
            return pPane->HitTest(pt, nSensitivity);
        }
    }
    pTarget = nullptr;
    DWORD dwAlign = 0;
    BOOL bOuterEdge = FALSE;
    // The side found must also be among the caller's: a hit on the left edge with only
    // CBRS_ALIGN_TOP enabled gives 0 here, and so no answer.
    if (HitTestDockEdge(pt, dwAlign, bOuterEdge) && (dwAlign & dwEnabledAlign) != 0) {
        return kAnswerFrameEdge;
    }
    return kAnswerNothing;
}

// Tries three places in turn: a shared floating frame, a docked pane's group, and the edge of the
// docking area. An empty rectOut on return means there is no place to show, so it is cleared
// before anything else.
void CQXVPDockManager::GetDockPreviewRect(CWnd* pMovedWnd, CPoint pt, CRect& rectOut, BOOL& bDrawTab,
                                          CQXVPDockingControlBar*& pTarget) {
    rectOut.SetRectEmpty();
    bDrawTab = FALSE;
    pTarget = nullptr;
    if (IsCtrlHeld() || pMovedWnd == nullptr || m_pDockSite == nullptr) {
        return;
    }
    CWnd* pMovedBar = pMovedWnd;
    auto* pMovedFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pMovedWnd);
    // From here on the bar inside a moved frame stands for the frame in the type and alignment
    // tests, while the frame itself still supplies the size. The bar may be null.
    if (pMovedFrame != nullptr) {
        pMovedBar = pMovedFrame->GetControlBar();
    }
    // A shared floating frame under the point says itself where in its group the drop goes.
    if (CQXVPMiniFrameWnd* pMulti = MiniFrameFromPoint(pt, pMovedFrame, TRUE)) {
        pMulti->GetInsertionRect(pMovedWnd, pt, rectOut, bDrawTab, pTarget);
        // A shared frame that names no place leaves the rectangle empty, and the search goes on
        // with the docked panes below.
        if (!rectOut.IsRectEmpty()) {
            return;
        }
    }
    // A pane docked in a group under the point: the group says where the drop goes. The moved
    // window itself lies under the cursor too and is passed over.
    auto* pMovedBase = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pMovedBar);
    auto* pPane = DYNAMIC_DOWNCAST(
        CQXVPDockingControlBar, ControlBarFromPoint(pt, s_dockSensitivity, TRUE, nullptr, TRUE, pMovedBase));
    if (pPane != nullptr && pPane->GetDefaultSlider() != nullptr) {
        // A window moved without a floating frame is not asked about; a framed one needs a bar
        // that the pane accepts. A refusal still returns below, so no edge preview appears over a
        // pane.
        if (pMovedFrame == nullptr || (pMovedBase != nullptr && pPane->CanAcceptBar(pMovedBase))) {
            pPane->GetDefaultSlider()->GetExpectedDockedRect(pMovedWnd, pt, rectOut, bDrawTab, pTarget);
        }
        return;
    }
    DWORD dwAlign = 0;
    BOOL bOuterEdge = FALSE;
    if (!HitTestDockEdge(pt, dwAlign, bOuterEdge)) {
        return;
    }
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pMovedBar)) {
        if ((pBar->GetEnabledAlignment() & dwAlign) == 0) {
            return;
        }
    }
    // The preview starts as the whole outer or inner rectangle in client coordinates. The switch
    // then cuts it to the moved window's width at the left or right, or to its height at the top
    // or bottom.
    CRect rectMoved;
    pMovedWnd->GetWindowRect(&rectMoved);
    rectOut = bOuterEdge ? m_rectOuter : m_rectInner;
    const BOOL bRightToLeft = (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    DWORD dwSide = dwAlign;
    // In a mirrored frame client x grows from right to left, so the screen's left edge is at the
    // client's high x. With a client area 800 wide and a window of 200, a left hit becomes
    // CBRS_ALIGN_RIGHT and gives x 600 to 800, which shows at the left on the screen.
    if (bRightToLeft && (dwAlign & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0) {
        dwSide = dwAlign == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    }
    switch (dwSide) {
    case CBRS_ALIGN_LEFT:
        rectOut.right = rectOut.left + rectMoved.Width();
        break;
    case CBRS_ALIGN_RIGHT:
        rectOut.left = rectOut.right - rectMoved.Width();
        break;
    case CBRS_ALIGN_TOP:
        rectOut.bottom = rectOut.top + rectMoved.Height();
        break;
    case CBRS_ALIGN_BOTTOM:
        rectOut.top = rectOut.bottom - rectMoved.Height();
        break;
    default:
        break;
    }
    // This takes the unswapped side, because AlignRectToEdge works out the mirroring itself. It
    // must run before the conversion to screen coordinates, since it measures against m_rectInner,
    // which is in client coordinates.
    AlignRectToEdge(rectOut, dwAlign);
    m_pDockSite->ClientToScreen(&rectOut);
}

// Runs for each move of a floating frame and docks or merges it once the same target has been held
// long enough. The pending target, answer and start time live in members between calls. TRUE lets
// the move go on; a successful dock into a dock bar returns FALSE.
BOOL CQXVPDockManager::OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) {
    if (IsCtrlHeld()) {
        return TRUE;
    }
    CRect rect;
    pMiniFrame->GetWindowRect(&rect);
    const int nCaption = pMiniFrame->GetCaptionHeight();
    const CRect rectMargins(nCaption, nCaption, nCaption, nCaption);
    GlobalUtilsInstance().AdjustRectToWorkArea(rect, &rectMargins);
    // Only the position is changed: SWP_NOSIZE makes the two zeros for the size meaningless.
    pMiniFrame->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);

    CWnd* pHeld = pMiniFrame->GetControlBar();
    if (GetActiveSmartDockingManager() == nullptr && TakesMultiFrameStep(pHeld)) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        // The moved frame is under the cursor too, so it is passed as the one to ignore.
        auto* pUnder = static_cast<CQXVPMultiMiniFrameWnd*>(MiniFrameFromPoint(ptCursor, pMiniFrame, TRUE));
        if (pUnder != nullptr && pUnder->GetDockSite() == pMiniFrame->GetDockSite()) {
            const DWORD dwNow = ::GetTickCount();
            if (m_pMoveMultiFrame == nullptr) {
                m_pMoveMultiFrame = pUnder;
                m_dwMoveTargetTime = dwNow;
                // A hand that rests over the frame merges without moving again.
                pMiniFrame->SetDelayedDockTimer(static_cast<UINT>(s_paneDockDelay) + 1);
            }
            // The wait must be longer than the delay, which is why the timer above is set one
            // millisecond later: with a delay of 500, 500 elapsed still waits and 501 merges. The
            // unsigned subtraction stays right when the tick count wraps.
            if (m_pMoveMultiFrame != pUnder ||
                dwNow - m_dwMoveTargetTime <= static_cast<DWORD>(s_paneDockDelay)) {
                return TRUE;
            }
            m_pMoveMultiFrame = nullptr;
            pMiniFrame->KillDelayedDockTimer();
            return pUnder->MergeMiniFrame(pMiniFrame, 1);
        }
    }
    // Away from a shared frame the pending merge is forgotten, so coming back starts a full wait
    // again.
    m_pMoveMultiFrame = nullptr;
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pHeld);
    if (pBar == nullptr) {
        return TRUE;
    }

    const CQXVPSmartDockingManager* pSmart = GetActiveSmartDockingManager();
    // While the markers are shown, the delay and the tab and edge answers below are switched off.
    const BOOL bSmartShown = pSmart != nullptr && pSmart->AreMarkersShown();
    int nAnswer = kAnswerNothing;
    CQXVPBaseControlBar* pTarget = nullptr;
    CQXVPDockBar* pTargetDockBar = nullptr;
    auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar);
    if (pBar->GetEnabledAlignment() != 0) {
        if (pPane != nullptr) {
            // A pane docks beside or into another pane, or at a frame edge, never into a dock bar.
            nAnswer = pPane->FindDockTarget(s_dockSensitivity, pTarget);
            // A pane cannot dock to itself, so finding itself counts as finding nothing.
            if (pTarget == pPane) {
                pTarget = nullptr;
                nAnswer = kAnswerNothing;
            }
        } else if (pBar->FindDockTarget(s_dockSensitivity, pTargetDockBar) && pTargetDockBar != nullptr) {
            nAnswer = kAnswerDockBar;
            pTarget = pTargetDockBar;
        }
    }

    const DWORD dwNow = ::GetTickCount();
    // A frame edge has no target bar, so its answer is tested separately.
    if ((pTarget != nullptr || nAnswer == kAnswerFrameEdge) && !bSmartShown) {
        const auto nDelay = static_cast<DWORD>(nAnswer == kAnswerDockBar ? s_dockBarDelay : s_paneDockDelay);
        // A new answer restarts the wait even over the same pane, as when the cursor goes from its
        // tab area to one of its sides.
        if (pTarget != m_pMoveTarget || nAnswer != m_nMoveAnswer) {
            m_pMoveTarget = pTarget;
            m_nMoveAnswer = nAnswer;
            m_dwMoveTargetTime = dwNow;
            pMiniFrame->SetDelayedDockTimer(nDelay);
            return TRUE;
        }
        // Here an elapsed time equal to the delay is enough, so the timer needs no extra
        // millisecond, unlike the wait over a shared frame.
        if (dwNow - m_dwMoveTargetTime < nDelay) {
            return TRUE;
        }
    }

    // Reached when the wait is over, when nothing was found, or when the markers are shown. The
    // pending state is cleared before docking, so the next move starts anew.
    m_pMoveTarget = nullptr;
    m_nMoveAnswer = kAnswerNothing;
    m_dwMoveTargetTime = dwNow;
    pMiniFrame->KillDelayedDockTimer();
    if (nAnswer == kAnswerDockBar) {
        pMiniFrame->DockFrame(0, nullptr, 1);
        return pBar->DockToTarget(pTargetDockBar) ? FALSE : TRUE;
    }
    if (nAnswer == kAnswerTab && !bSmartShown) {
        // The result is kept so that the layout can run after docking and before returning.
        const BOOL bGoesOn = pMiniFrame->DockFrame(2, pTarget, 1);
        AdjustDockingLayout(nullptr);
        return bGoesOn;
    }
    if (nAnswer == kAnswerFrameEdge && !bSmartShown) {
        return pMiniFrame->DockFrame(1, pTarget, 1);
    }
    return pMiniFrame->DockFrame(0, pTarget, 1);
}
