// The mouse in the tasks area: hot and pressed tasks and group captions, clicks, the hand cursor,
// scrolling by scroll bar, wheel and scroll buttons, and the animated collapse of a group.

#include "ui/frames/TasksPane.h"

#include "platform/afx/AfxMsg.h"
#include "platform/kernel/Clock.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/GlobalData.h"
#include "ui/frames/Task.h"
#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPaneMath.h"
#include "ui/frames/TasksPanePage.h"

#include <algorithm>

// ---- Hit tests ----

CQXVPTasksGroup* CQXVPTasksPane::GroupCaptionHitTest(CPoint pt) const {
    // Items scrolled out of view keep rectangles outside the tasks area, where they could lie
    // under the toolbar or a scroll button, so the area is tested first.
    if (!m_bCanCollapse || !m_rectTasks.PtInRect(pt))
        return nullptr;
    const CQXVPTasksPanePage* pActivePage = GetPage(GetActivePage());
    for (CQXVPTasksGroup* pGroup : Groups()) {
        if (pGroup->m_pPage == pActivePage && pGroup->m_rect.PtInRect(pt))
            return pGroup;
    }
    return nullptr;
}

// Finds visible tasks that have a command. Disabled ones are returned too, so callers must check
// m_bEnabled themselves.
CQXVPTask* CQXVPTasksPane::TaskHitTest(CPoint pt) const {
    if (!m_rectTasks.PtInRect(pt))
        return nullptr;
    const CQXVPTasksPanePage* pActivePage = GetPage(GetActivePage());
    for (CQXVPTasksGroup* pGroup : Groups()) {
        if (pGroup->m_pPage != pActivePage)
            continue;
        for (CQXVPTask* pTask : pGroup->Tasks()) {
            if (pTask->m_bVisible && pTask->m_uiCommandID != 0 && pTask->m_rect.PtInRect(pt))
                return pTask;
        }
    }
    return nullptr;
}

// ---- Redrawing single items ----

void CQXVPTasksPane::RedrawTask(CQXVPTask* pTask) {
    // Null is accepted, since callers pass the hot task without checking it. The task is painted
    // before this returns, so hot and pressed state has to be changed beforehand to show.
    if (pTask != nullptr)
        ::RedrawWindow(m_hWnd, &pTask->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Unlike RedrawTask this only marks the caption for painting; OnMouseMove calls UpdateWindow once
// its hot state is settled.
void CQXVPTasksPane::RedrawGroupCaption(CQXVPTasksGroup* pGroup) {
    if (pGroup != nullptr)
        ::RedrawWindow(m_hWnd, &pGroup->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// ---- Mouse ----

BOOL CQXVPTasksPane::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CQXVPTask* pTask = TaskHitTest(point);
    // A pressed task or caption keeps the hand cursor even after the pointer has left it.
    const BOOL bOverTask =
        (pTask != nullptr && pTask->m_bEnabled) || (m_pClickedTask != nullptr && m_pClickedTask->m_bEnabled);
    const BOOL bOverCaption =
        m_bCanCollapse && (GroupCaptionHitTest(point) != nullptr || m_pClickedGroupCaption != nullptr);
    if ((bOverTask || bOverCaption) && GlobalDataInstance().cursorLink != nullptr) {
        ::SetCursor(GlobalDataInstance().cursorLink);
        return TRUE;
    }
    return CQXVPDockingControlBar::OnSetCursor(pWnd, nHitTest, message);
}

// Tracks what is under the pointer: scroll buttons first, then captions and tasks. The pane
// captures the mouse when an item becomes hot, so it also hears of the pointer leaving the pane
// and can cool the item down.
void CQXVPTasksPane::OnMouseMove(UINT nFlags, CPoint point) {
    CQXVPDockingControlBar::OnMouseMove(nFlags, point);

    if (m_bUseScrollButtons) {
        int iScrollMode = 0;
        // These limits match those by which AdjustScroll shows the buttons, so a button that
        // cannot scroll further does not become active.
        if (m_rectScrollUp.PtInRect(point) && m_nVertScrollOffset > 0)
            iScrollMode = -1;
        else if (m_rectScrollDn.PtInRect(point) &&
                 m_nVertScrollOffset <= m_nVertScrollTotal - m_nVertScrollPage && m_nVertScrollTotal >= 1)
            iScrollMode = 1;
        if (iScrollMode != m_iScrollMode) {
            m_iScrollMode = iScrollMode;
            ::InvalidateRect(m_hWnd, &m_rectScrollUp, TRUE);
            ::InvalidateRect(m_hWnd, &m_rectScrollDn, TRUE);
            UpdateWindow();
        }
        if (m_iScrollMode != 0) {
            // Resting on a button is enough to scroll; no click is needed. Setting a timer with
            // the same ID replaces the running one, so each move over the button starts the delay
            // again.
            SetTimer(kScrollTimer, kScrollDelay, nullptr);
            return;
        }
    }

    CQXVPTasksGroup* pGroup = GroupCaptionHitTest(point);
    CQXVPTask* pTask = TaskHitTest(point);
    if (pGroup == m_pHotGroupCaption && pTask == m_pHotTask)
        return;

    if (pGroup == nullptr && pTask == nullptr) {
        BOOL bChanged = FALSE;
        if (CQXVPTasksGroup* pOld = m_pHotGroupCaption) {
            m_pHotGroupCaption = nullptr;
            RedrawGroupCaption(pOld);
            // The capture is kept while a press is pending, so that the button's release still
            // reaches this window.
            if (m_pClickedGroupCaption == nullptr && m_pClickedTask == nullptr && ::GetCapture() == m_hWnd)
                ReleaseCapture();
            bChanged = TRUE;
        }
        if (CQXVPTask* pOld = m_pHotTask) {
            // Cleared before the redraw, because RedrawTask paints at once and must already find
            // the task no longer hot.
            m_pHotTask = nullptr;
            RedrawTask(pOld);
            if (m_pClickedTask == nullptr && m_pClickedGroupCaption == nullptr && ::GetCapture() == m_hWnd)
                ReleaseCapture();
            bChanged = TRUE;
        }
        NotifyStatus(AFX_IDS_IDLEMESSAGE, FALSE);
        if (bChanged)
            UpdateWindow();
        return;
    }

    if (pTask != nullptr) {
        // A disabled task does not become hot here. OnLButtonUp accepts a click only on the hot
        // task, so pressing and releasing on a disabled one runs nothing.
        if (!pTask->m_bEnabled) {
            NotifyStatus(AFX_IDS_IDLEMESSAGE, TRUE);
            return;
        }
        if (m_pHotTask != nullptr) {
            RedrawTask(m_pHotTask);
        } else {
            // Another window tracking the mouse keeps it; the pane follows it only on its own.
            if (::GetCapture() != nullptr)
                return;
            ::SetCapture(m_hWnd);
        }
        if (CQXVPTasksGroup* pOld = m_pHotGroupCaption) {
            m_pHotGroupCaption = nullptr;
            RedrawGroupCaption(pOld);
        }
        m_pHotTask = pTask;
        RedrawTask(m_pHotTask);
        SetStatusText(m_pHotTask->m_uiCommandID);
        UpdateWindow();
        return;
    }

    if (m_pHotGroupCaption != nullptr) {
        // This only invalidates the old caption. It is painted by the UpdateWindow below, when
        // m_pHotGroupCaption already names the new one.
        RedrawGroupCaption(m_pHotGroupCaption);
    } else {
        if (::GetCapture() != nullptr)
            return;
        ::SetCapture(m_hWnd);
    }
    if (CQXVPTask* pOld = m_pHotTask) {
        m_pHotTask = nullptr;
        RedrawTask(pOld);
    }
    m_pHotGroupCaption = pGroup;
    RedrawGroupCaption(m_pHotGroupCaption);
    UpdateWindow();
}

// Only remembers what was pressed; the action waits for OnLButtonUp. The base class gets the press
// only on the toolbar or outside the client area.
void CQXVPTasksPane::OnLButtonDown(UINT nFlags, CPoint point) {
    m_pClickedGroupCaption = GroupCaptionHitTest(point);
    m_pClickedTask = TaskHitTest(point);
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.PtInRect(point) && !m_rectToolbar.PtInRect(point))
        return;
    CQXVPDockingControlBar::OnLButtonDown(nFlags, point);
}

// Completes a click: the item pressed must also be the hot one and lie under the pointer at
// release. A caption toggles its group, a task runs its command, and anything else just clears the
// pressed state.
void CQXVPTasksPane::OnLButtonUp(UINT nFlags, CPoint point) {
    CQXVPDockingControlBar::OnLButtonUp(nFlags, point);
    if (m_pHotTask == nullptr && m_pClickedTask == nullptr && m_pHotGroupCaption == nullptr &&
        m_pClickedGroupCaption == nullptr)
        return;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();

    CQXVPTasksGroup* pGroup = m_pClickedGroupCaption;
    m_pClickedGroupCaption = nullptr;
    // Being hot is not enough, since a caption stays hot while the pointer is over a disabled
    // task; the rectangle test settles it.
    if (pGroup != nullptr && pGroup == m_pHotGroupCaption && pGroup->m_rect.PtInRect(point)) {
        m_pHotGroupCaption = nullptr;
        pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
        // This must run before the layout below, which overwrites the m_rectGroup height the
        // animation starts from. The collapsed flag is already flipped, so the following steps
        // know their direction.
        if (m_bAnimationEnabled)
            StartCollapseAnimation(pGroup);
        AdjustScroll();
        AdjustLayout(FALSE);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The layout has moved items under a pointer that did not move. A mouse move sent by hand
        // finds the new hot item.
        SendMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
        return;
    }

    RedrawGroupCaption(m_pHotGroupCaption);
    CQXVPTask* pTask = m_pClickedTask;
    // Decided before the hot and pressed pointers are cleared, as it depends on both.
    const BOOL bTaskClick = pTask != nullptr && pTask == m_pHotTask && pTask->m_rect.PtInRect(point);
    RedrawTask(m_pHotTask);
    m_pHotTask = nullptr;
    m_pClickedTask = nullptr;
    if (!bTaskClick)
        return;
    // The click may destroy the pane or change its model: everything it needs is read first.
    CQXVPTasksGroup* pTaskGroup = pTask->m_pGroup;
    // The index counts the group's tasks from 0, hidden ones and labels included.
    int nTask = 0;
    for (const CQXVPTask* pEach : pTaskGroup->Tasks()) {
        if (pEach == pTask)
            break;
        ++nTask;
    }
    OnClickTask(GetGroupIndex(pTaskGroup), nTask, pTask->m_uiCommandID, pTask->m_dwUserData);
}

void CQXVPTasksPane::OnCancelMode() {
    CQXVPDockingControlBar::OnCancelMode();
    ClearHotItems(TRUE);
}

// Forgets the hot and pressed items and gives up the capture. The pointers are cleared first, so
// the repaint shows the items in their normal state. With bRedraw FALSE the old tasks and groups
// are not dereferenced at all.
void CQXVPTasksPane::ClearHotItems(BOOL bRedraw) {
    CQXVPTask* pTask = m_pHotTask != nullptr ? m_pHotTask : m_pClickedTask;
    CQXVPTasksGroup* pGroup = m_pHotGroupCaption != nullptr ? m_pHotGroupCaption : m_pClickedGroupCaption;
    m_pHotTask = m_pClickedTask = nullptr;
    m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    if (!bRedraw)
        return;
    if (pTask != nullptr)
        ::RedrawWindow(m_hWnd, &pTask->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (pGroup != nullptr)
        ::RedrawWindow(m_hWnd, &pGroup->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Scrolling ----

BOOL CQXVPTasksPane::ScrollTo(int nPos, UINT nRedrawFlags) {
    nPos = taskspane::ClampScrollPos(nPos, m_nVertScrollTotal, m_nVertScrollPage);
    if (nPos == m_nVertScrollOffset)
        return FALSE;
    m_nVertScrollOffset = nPos;
    if (!m_bUseScrollButtons)
        m_wndScrollVert.SetScrollPos(nPos);
    // Needed on each change, since scroll buttons come and go with the offset and alter the tasks
    // area that AdjustLayout fills.
    AdjustScroll();
    AdjustLayout(FALSE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, nRedrawFlags);
    return TRUE;
}

void CQXVPTasksPane::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    int nOffset = m_nVertScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP:
        --nOffset;
        break;
    case SB_LINEDOWN:
        ++nOffset;
        break;
    // The page is one less than the rows that fit, so one row of the old view stays visible: with
    // 10 rows fitting, the pane moves by 9.
    case SB_PAGEUP:
        nOffset -= m_nVertScrollPage;
        break;
    case SB_PAGEDOWN:
        nOffset += m_nVertScrollPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nOffset = static_cast<int>(nPos);
        break;
    case SB_TOP:
        nOffset = 0;
        break;
    case SB_BOTTOM:
        // This is past the end on purpose of ScrollTo's limit: a total of 24 with a page of 9 ends
        // at 16.
        nOffset = m_nVertScrollTotal;
        break;
    default:
        return;
    }
    ScrollTo(nOffset, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CQXVPTasksPane::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (m_nVertScrollTotal >= 1 && zDelta != 0) {
        const int nLines = taskspane::WheelLines(zDelta);
        // Scrolls one row at a time and paints after each, so the movement is visible. A negative
        // delta moves down the content: -240 gives two steps of +1.
        for (int i = 0; i < nLines; ++i) {
            ScrollTo(m_nVertScrollOffset + (zDelta < 0 ? 1 : -1), RDW_INVALIDATE | RDW_ERASE);
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    return CQXVPDockingControlBar::OnMouseWheel(nFlags, zDelta, pt);
}

// Runs on the scroll timer and moves one row while the pointer stays on the active button. At the
// end of the content AdjustScroll empties that button's rectangle, so the next tick fails the test
// and stops the timer.
void CQXVPTasksPane::OnScrollStep() {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_iScrollMode == -1 && m_rectScrollUp.PtInRect(point)) {
        ScrollTo(m_nVertScrollOffset - 1, RDW_INVALIDATE | RDW_ERASE);
        return;
    }
    if (m_iScrollMode == 1 && m_rectScrollDn.PtInRect(point)) {
        ScrollTo(m_nVertScrollOffset + 1, RDW_INVALIDATE | RDW_ERASE);
        return;
    }
    KillTimer(kScrollTimer);
    m_iScrollMode = 0;
    ::InvalidateRect(m_hWnd, &m_rectScrollUp, TRUE);
    ::InvalidateRect(m_hWnd, &m_rectScrollDn, TRUE);
    UpdateWindow();
}

// ---- The collapse animation ----

void CQXVPTasksPane::StartCollapseAnimation(CQXVPTasksGroup* pGroup) {
    // The starting height is what the last layout showed: the full height for a group being
    // closed, 0 for a collapsed one being opened, and something between if an animation was still
    // under way.
    m_pAnimatedGroup = pGroup;
    m_sizeAnim = CSize(pGroup->m_rectGroup.Width(), pGroup->m_rectGroup.Height());
    m_nLastAnimTime = platform::kernel::Clock::NowMs();
    SetTimer(kAnimationTimer, kAnimationDelay, nullptr);
}

// Also usable when no animation runs or the window is gone; the timer is then left alone and only
// the state is reset.
void CQXVPTasksPane::StopAnimation() {
    if (m_pAnimatedGroup != nullptr && GetSafeHwnd() != nullptr)
        KillTimer(kAnimationTimer);
    m_pAnimatedGroup = nullptr;
    m_sizeAnim = CSize(0, 0);
}

void CQXVPTasksPane::OnAnimationStep() {
    if (m_pAnimatedGroup == nullptr || m_nRowHeight == 0) {
        KillTimer(kAnimationTimer);
        m_pAnimatedGroup = nullptr;
        return;
    }
    const ULONGLONG nNow = platform::kernel::Clock::NowMs();
    // Clipped and shown heights together are the group's full height, so the row count behind the
    // speed stays the same throughout the animation.
    const int nStep =
        taskspane::AnimationStep(nNow - m_nLastAnimTime, m_nClippedHeight + m_sizeAnim.cy, m_nRowHeight);
    m_nLastAnimTime = nNow;
    // The group moves by whole rows but never past its full height, or past none: the last step
    // lands on it exactly, whatever the steps were.
    BOOL bDone = FALSE;
    if (m_pAnimatedGroup->m_bIsCollapsed) {
        // With a full height of 160, rows of 16 and ticks 30 ms apart, each step is 10 * 1 / 9 + 1
        // = 2 rows, so the height goes 160, 128, 96, 64, 32, 0. Opening runs the same steps
        // upwards.
        m_sizeAnim.cy = std::max(m_sizeAnim.cy - nStep, 0);
        bDone = m_sizeAnim.cy == 0;
    } else {
        const int nFullHeight = m_pAnimatedGroup->m_rectGroup.Height() + m_nClippedHeight;
        m_sizeAnim.cy = std::min(m_sizeAnim.cy + nStep, nFullHeight);
        bDone = m_sizeAnim.cy == nFullHeight;
    }

    CRect rectUpdate = m_rectTasks;
    rectUpdate.top = m_pAnimatedGroup->m_rect.top - 1;
    // Stopping comes before the layout so that the last pass treats the group as an ordinary one:
    // fully collapsed with its windows hidden, or open and unclipped.
    if (bDone)
        StopAnimation();
    AdjustLayout(FALSE);
    ::RedrawWindow(m_hWnd, &rectUpdate, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The base class receives each timer event too, including the pane's own two.
void CQXVPTasksPane::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kAnimationTimer)
        OnAnimationStep();
    else if (nIDEvent == kScrollTimer)
        OnScrollStep();
    CQXVPDockingControlBar::OnTimer(nIDEvent);
}
