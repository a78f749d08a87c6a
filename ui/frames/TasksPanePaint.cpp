// Painting: the background, the groups of the current page with their tasks, and the scroll
// buttons, through one off-screen buffer per paint.

#include "ui/frames/TasksPane.h"

#include "platform/afx/PaintDC.h"
#include "platform/gdi/Rgn.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/Task.h"
#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPanePage.h"
#include "ui/toolbars/MemDC.h"

namespace {

// Glyphs of the scroll buttons.
constexpr int kGlyphUp = 7;
constexpr int kGlyphDown = 0;

} // namespace

// memDC is declared after dcPaint, so it is destroyed first, while the paint DC it was built on
// still exists.
void CQXVPTasksPane::OnPaint() {
    CPaintDC dcPaint(this);
    CQXVPMemDC memDC(dcPaint, this);
    CRect rectClient;
    GetClientRect(rectClient);
    OnDrawTasks(&memDC.GetDC(), rectClient);
}

// TRUE reports the background as erased; OnDrawTasks fills the whole client area itself, so
// erasing here would only add flicker.
BOOL CQXVPTasksPane::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CQXVPTasksPane::OnFillBackground(CDC* pDC, CRect rectFill) {
    VisualManagerInstance()->OnFillTasksPaneBackground(pDC, rectFill);
}

// RDW_UPDATENOW repaints before this returns, so the caption, scroll and layout steps have to come
// first.
void CQXVPTasksPane::RecalcAndRedraw() {
    UpdateCaption();
    AdjustScroll();
    AdjustLayout(FALSE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQXVPTasksPane::OnDrawTasks(CDC* pDC, CRect rectWorkArea) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    CRect rectFill = m_rectTasks;
    // The scroll offset counts rows, not pixels: offset 3 with a row height of 12 moves the area
    // up by 36.
    rectFill.OffsetRect(0, -m_nVertScrollOffset * m_nRowHeight);
    // The client area outside the tasks area (beside the scroll buttons) shows the same background.
    rectFill.UnionRect(rectFill, rectWorkArea);
    OnFillBackground(pDC, rectFill);

    const CSize sizeBorders = GetGroupBorders();
    const CQXVPTasksPanePage* pActivePage = GetPage(GetActivePage());
    CRgn rgnClip;
    // SetRectRgn needs an existing region, so an empty one is made once and reshaped for each
    // task.
    rgnClip.CreateRectRgn(0, 0, 0, 0);
    for (CQXVPTasksGroup* pGroup : Groups()) {
        if (pGroup->m_pPage != pActivePage)
            continue;
        // A collapsed group still shows its tasks when it has no name, when the pane forbids
        // collapsing, or while its animation has height left.
        const BOOL bShowTasks = !pGroup->m_bIsCollapsed || pGroup->m_strName.IsEmpty() || !m_bCanCollapse ||
                                (pGroup == m_pAnimatedGroup && m_sizeAnim.cy > 0);
        if (bShowTasks && !pGroup->m_rectGroup.IsRectEmpty())
            pLook->OnFillTasksGroupInterior(pDC, pGroup->m_rectGroup, FALSE);
        if (!pGroup->m_rect.IsRectEmpty())
            pLook->OnDrawTasksGroupCaption(pDC, pGroup, pGroup == m_pHotGroupCaption, FALSE, m_bCanCollapse);
        if (!bShowTasks || pGroup->m_rectGroup.IsRectEmpty())
            continue;
        if (sizeBorders.cx > 0 || sizeBorders.cy >= 1)
            pLook->OnDrawTasksGroupAreaBorder(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial,
                                              pGroup->m_strName.IsEmpty());
        for (CQXVPTask* pTask : pGroup->Tasks()) {
            // A task with its own window is left to that window; hidden tasks and those with an
            // empty rectangle are skipped too.
            if (!pTask->m_bVisible || pTask->m_hwndTask != nullptr || pTask->m_rect.IsRectEmpty())
                continue;
            rgnClip.SetRectRgn(pTask->m_rect);
            pDC->SelectClipRgn(&rgnClip);
            pLook->OnDrawTask(pDC, pTask, &m_lstIcons, pTask == m_pHotTask, FALSE);
            // Without this reset, the next group's interior and caption, and the scroll buttons,
            // would be cut to this task's rectangle.
            pDC->SelectClipRgn(nullptr);
        }
    }

    if (m_bUseNavigationToolbar && m_wndToolBar.GetSafeHwnd() != nullptr) {
        ::InvalidateRect(m_wndToolBar.GetSafeHwnd(), nullptr, TRUE);
        // The toolbar is a separate window, so it is repainted at once along with the pane instead
        // of through this DC.
        m_wndToolBar.UpdateWindow();
    }

    if (m_bUseScrollButtons) {
        // With a total of 10 and a page of 4, the up button is drawn from offset 1 on and the down
        // button for offsets 0 to 6.
        if (m_nVertScrollOffset > 0)
            pLook->OnDrawTasksPaneScrollButton(pDC, m_rectScrollUp, 1, kGlyphUp, m_iScrollMode == -1);
        if (m_nVertScrollOffset <= m_nVertScrollTotal - m_nVertScrollPage && m_nVertScrollTotal > 0)
            pLook->OnDrawTasksPaneScrollButton(pDC, m_rectScrollDn, 1, kGlyphDown, m_iScrollMode == 1);
    }
}
