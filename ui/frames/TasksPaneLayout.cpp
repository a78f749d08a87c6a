// Where the navigation toolbar, the scroll bar or scroll buttons and the tasks area go, the scroll
// state in rows, and the layout of groups and tasks.

#include "ui/frames/TasksPane.h"

#include "platform/afx/ClientDC.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/frames/Task.h"
#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPaneMath.h"
#include "ui/frames/TasksPanePage.h"

#include <algorithm>

namespace {

// Invalidates the old and the new place of a rectangle that moved; TRUE when it moved.
BOOL InvalidateMoved(CWnd& wnd, const CRect& rectOld, const CRect& rectNew) {
    if (rectOld == rectNew)
        return FALSE;
    ::InvalidateRect(wnd.GetSafeHwnd(), &rectOld, TRUE);
    ::InvalidateRect(wnd.GetSafeHwnd(), &rectNew, TRUE);
    return TRUE;
}

} // namespace

// The glyph's height and two pixels more. UpdateScrollInfo reserves this height and AdjustScroll
// places the buttons with it, so both must use the same value.
int CQXVPTasksPane::GetScrollButtonHeight() const {
    return CQXVPGlyphImages::GetImageSize().cy + 2;
}

// Divides the client area from the top down: toolbar first, then the scroll bar at the right or
// the scroll buttons above and below; what is left becomes m_rectTasks. It does not place groups
// or tasks, so OnSize, ScrollTo and the collapse click follow it with AdjustLayout(FALSE).
void CQXVPTasksPane::AdjustScroll() {
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The old places are kept so that the end of the method repaints only strips that really
    // moved.
    const CRect rectToolbarOld = m_rectToolbar;
    const CRect rectUpOld = m_rectScrollUp;
    const CRect rectDownOld = m_rectScrollDn;

    m_rectToolbar.SetRectEmpty();
    if (m_wndToolBar.GetSafeHwnd() != nullptr) {
        if (IsNavigationToolbarShown()) {
            const CSize size = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
            m_rectToolbar =
                CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + size.cy);
            m_wndToolBar.SetWindowPos(nullptr, m_rectToolbar.left, m_rectToolbar.top, m_rectToolbar.Width(),
                                      m_rectToolbar.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            rectClient.top = m_rectToolbar.bottom;
        } else {
            m_wndToolBar.ShowWindow(SW_HIDE);
        }
    }
    // This must come before UpdateScrollInfo, which takes the height of m_rectTasks as the
    // available height and measures the content inside it.
    m_rectTasks = rectClient;
    UpdateScrollInfo();

    if (m_wndScrollVert.GetSafeHwnd() != nullptr) {
        m_wndScrollVert.EnableWindow(!m_bUseScrollButtons);
        if (!m_bUseScrollButtons && m_nVertScrollTotal > 0) {
            const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
            m_wndScrollVert.SetWindowPos(nullptr, rectClient.right - cxScroll, rectClient.top, cxScroll,
                                         rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_rectTasks.right -= cxScroll;
        } else {
            m_wndScrollVert.SetWindowPos(nullptr, 0, 0, 0, 0,
                                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE |
                                             SWP_HIDEWINDOW);
        }
    }

    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bUseScrollButtons) {
        const int nButton = GetScrollButtonHeight();
        if (m_nVertScrollOffset > 0) {
            // The up button exists only once the pane is scrolled, and the tasks start one pixel
            // below it. With the area's top at 0 and a button height of 11, the button covers 1 to
            // 12 and the tasks start at 13.
            m_rectScrollUp = CRect(m_rectTasks.left, m_rectTasks.top + 1, m_rectTasks.right,
                                   m_rectTasks.top + 1 + nButton);
            m_rectTasks.top = m_rectScrollUp.bottom + 1;
        }
        // ClampScrollPos allows offsets up to total - page + 1, so the down button goes away
        // exactly at the last one. With a total of 19 and a page of 9 it is there for offsets 0 to
        // 10 and gone at 11.
        if (m_nVertScrollOffset <= m_nVertScrollTotal - m_nVertScrollPage && m_nVertScrollTotal > 0) {
            m_rectScrollDn =
                CRect(m_rectTasks.left, m_rectTasks.bottom - nButton, m_rectTasks.right, m_rectTasks.bottom);
            m_rectTasks.bottom = m_rectScrollDn.top - 1;
        }
    } else if (m_iScrollMode != 0) {
        // Without scroll buttons there is nothing left for the pointer to rest on, so a running
        // button scroll ends here.
        KillTimer(kScrollTimer);
        m_iScrollMode = 0;
    }

    if (InvalidateMoved(*this, rectToolbarOld, m_rectToolbar))
        UpdateWindow();
    const BOOL bUpMoved = InvalidateMoved(*this, rectUpOld, m_rectScrollUp);
    const BOOL bDownMoved = InvalidateMoved(*this, rectDownOld, m_rectScrollDn);
    if (bUpMoved || bDownMoved)
        UpdateWindow();
}

// Recomputes page, total and offset in rows. It expects m_rectTasks to be the client area less the
// toolbar, as AdjustScroll leaves it just before the call, with no button strips cut off yet. The
// scroll bar window must exist even when scroll buttons are in use; without it the scroll state
// stays unchanged.
void CQXVPTasksPane::UpdateScrollInfo() {
    if (m_wndScrollVert.GetSafeHwnd() == nullptr)
        return;
    // AdjustLayout sets the row height. While it is 0 there is no unit to scroll by, so the scroll
    // state is reset.
    if (m_nRowHeight == 0) {
        m_nVertScrollOffset = m_nVertScrollTotal = m_nVertScrollPage = 0;
    } else {
        // Both the available height and the content count from the client's top.
        int nAvailable = m_rectTasks.Height();
        if (m_bUseScrollButtons)
            nAvailable -= GetScrollButtonHeight() + 1;
        // AdjustLayout starts counting at the area's top, which already lies below the toolbar. In
        // a client 300 high with a toolbar of 24, the area is 276 high, and adding 24 makes it
        // comparable with the content again.
        if (!m_rectToolbar.IsRectEmpty())
            nAvailable += m_rectToolbar.Height();
        const int nContent = AdjustLayout(TRUE);
        const taskspane::ScrollRange range = taskspane::RangeFor(nAvailable, m_nRowHeight, nContent);
        m_nVertScrollPage = range.nPage;
        m_nVertScrollTotal = range.nMax;
        if (m_nVertScrollTotal == 0)
            m_nVertScrollOffset = 0;
    }
    // Content that shrank, or a pane that grew, can leave the old offset past the new end; this
    // pulls it back.
    m_nVertScrollOffset =
        taskspane::ClampScrollPos(m_nVertScrollOffset, m_nVertScrollTotal, m_nVertScrollPage);
    // With these values Windows limits the thumb to nMax - nPage + 1 for a page of at least one
    // row, the same limit as ClampScrollPos.
    if (!m_bUseScrollButtons) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = m_nVertScrollTotal;
        si.nPage = static_cast<UINT>(m_nVertScrollPage);
        si.nPos = m_nVertScrollOffset;
        m_wndScrollVert.SetScrollInfo(&si, TRUE);
    }
    m_wndScrollVert.EnableScrollBar(m_bUseScrollButtons || m_nVertScrollTotal == 0 ? ESB_DISABLE_BOTH
                                                                                   : ESB_ENABLE_BOTH);
}

// Walks the active page's groups downwards with a running y and returns the content's height
// counted from the client's top. With bCalcOnly it measures for UpdateScrollInfo without placing
// groups or visible tasks, but it still sets m_nRowHeight, clears m_nClippedHeight and empties
// hidden tasks' rectangles. With no window, no groups or an empty area it returns 0, which
// RangeFor takes as nothing to scroll.
int CQXVPTasksPane::AdjustLayout(BOOL bCalcOnly) {
    if (GetSafeHwnd() == nullptr || m_lstTaskGroups.empty() || m_rectTasks.IsRectEmpty() ||
        m_rectTasks.top < 0)
        return 0;
    QXVGlobalData& data = GlobalDataInstance();
    // This changes the pane's own flag, so the animation stays off after the first layout in a
    // remote session.
    if (data.isRemoteSession)
        m_bAnimationEnabled = FALSE;

    CRect r = m_rectTasks;
    r.DeflateRect(GetTasksPaneHorzMargin(), GetTasksPaneVertMargin());
    const int nGroupSpacing = GetGroupVertOffset();
    const int nCaptionMin = GetGroupCaptionHeight();
    const int nCaptionExtra = GetGroupCaptionVertOffset();
    const int nTaskIndent = GetTasksHorzOffset();
    const int nIconGap = GetTasksIconHorzOffset();
    const int nTaskSpacing = GetTasksIconVertOffset();
    const CSize sizeBorders = GetGroupBorders();

    CClientDC dc(this);
    // Only this first previous font is kept. The fonts selected further down are all undone by the
    // one restore after the loop.
    CFont* pOldFont = dc.SelectObject(&m_fontBold);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    // A row is as high as the bold font or the icon, whichever is taller: text of 13 and icons of
    // 16 give 16. Offset, page and total all count in this unit.
    m_nRowHeight = std::max(static_cast<int>(tm.tmHeight), static_cast<int>(m_sizeIcon.cy));
    // An offset of 3 with rows of 16 starts the layout 48 pixels higher, so items scrolled away
    // get places above the area.
    int y = r.top - m_nVertScrollOffset * m_nRowHeight;
    // A measuring pass does not clip and leaves this at 0, so a pass with bCalcOnly FALSE must
    // follow before OnAnimationStep reads it.
    m_nClippedHeight = 0;

    const CQXVPTasksPanePage* pActivePage = GetPage(GetActivePage());
    CQXVPTasksGroup* pLastGroup = nullptr;
    for (CQXVPTasksGroup* pGroup : Groups()) {
        // Groups of other pages keep the rectangles of their last layout, which is why the hit
        // tests compare the page too.
        if (pGroup->m_pPage != pActivePage)
            continue;
        pLastGroup = pGroup;

        // A group without a name has no caption, and the test below also keeps it from being laid
        // out as collapsed, since there would be nothing to click to open it.
        int nCaptionHeight = 0;
        if (!pGroup->m_strName.IsEmpty()) {
            dc.SelectObject(&data.fontBold);
            nCaptionHeight = std::max(
                static_cast<int>(dc.GetTextExtent(pGroup->m_strName).cy) + nCaptionExtra, nCaptionMin);
        }
        // A tall icon stands on the caption's bottom.
        if (pGroup->m_hIcon != nullptr && pGroup->m_sizeIcon.cx < r.Width() - nCaptionHeight &&
            pGroup->m_sizeIcon.cy > nCaptionHeight)
            y += pGroup->m_sizeIcon.cy - nCaptionHeight;
        if (!bCalcOnly)
            pGroup->m_rect = CRect(r.left, y, r.right, y + nCaptionHeight);
        y += nCaptionHeight;
        const int nStart = y;

        const BOOL bAnimated = pGroup == m_pAnimatedGroup && m_sizeAnim.cy > 0;
        // While a group is closing, the placing pass still lays out its tasks so that they can be
        // clipped step by step. The measuring pass counts it as collapsed at once, so the scroll
        // range is already that of the end state.
        if (m_bCanCollapse && pGroup->m_bIsCollapsed && !pGroup->m_strName.IsEmpty() &&
            (!bAnimated || bCalcOnly)) {
            if (!bCalcOnly) {
                // The zero height matters: StartCollapseAnimation takes the animation's first
                // height from m_rectGroup, so opening a collapsed group starts from 0.
                pGroup->m_rectGroup = CRect(r.left, y - 1, r.right, y - 1);
                // Emptied rectangles keep TaskHitTest from finding tasks of a collapsed group.
                // Hosted windows are hidden by PlaceHostedWindows instead.
                for (CQXVPTask* pTask : pGroup->Tasks()) {
                    if (pTask->m_hwndTask == nullptr)
                        pTask->m_rect.SetRectEmpty();
                }
            }
            y += nGroupSpacing;
            continue;
        }

        const BOOL bClip = !bCalcOnly && pGroup == m_pAnimatedGroup;
        const int nSpacing = m_bOffsetCustomControls ? nTaskSpacing : sizeBorders.cy;
        // TRUE at the group's start and after a window: a text task then adds a gap above itself,
        // while the gap below comes with each text task. Two text tasks 16 high with a spacing of
        // 4 take 4 + 16 + 4 + 16 + 4 = 44.
        BOOL bAfterWindow = TRUE;
        for (CQXVPTask* pTask : pGroup->Tasks()) {
            if (pTask->m_hwndTask != nullptr) {
                if (bAfterWindow && pTask->m_bVisible)
                    y += nSpacing;
                if (!bCalcOnly) {
                    const int nHeight = pTask->m_bVisible ? pTask->m_nWindowHeight : 0;
                    // The window is cut to the tasks area so that it does not cover the toolbar or
                    // scroll buttons. With y at -20, the area's top at 0 and a height of 100, it
                    // gets 1 to 80, and in a tool box ScrollChild receives the 21 pixels cut off
                    // above.
                    const int nTop = std::max(y, static_cast<int>(m_rectTasks.top) + 1);
                    pTask->m_rect = CRect(r.left, nTop, r.right,
                                          std::min(y + nHeight, static_cast<int>(m_rectTasks.bottom)));
                    const int nInset = m_bOffsetCustomControls ? nTaskIndent : sizeBorders.cx;
                    pTask->m_rect.DeflateRect(nInset, 0);
                    // A window wholly outside the area would get its bottom above its top; it is
                    // made empty, and PlaceHostedWindows hides it.
                    if (pTask->m_rect.bottom < pTask->m_rect.top)
                        pTask->m_rect.bottom = pTask->m_rect.top;
                    if (IsToolBox())
                        ScrollChild(pTask->m_hwndTask, pTask->m_rect.IsRectEmpty() ? 0 : nTop - y);
                }
                if (pTask->m_bVisible)
                    y += pTask->m_nWindowHeight + nSpacing;
                bAfterWindow = TRUE;
            } else if (!pTask->m_bVisible) {
                pTask->m_rect.SetRectEmpty();
                continue;
            } else {
                if (bAfterWindow)
                    y += nTaskSpacing;
                dc.SelectObject(&data.fontUnderline);
                // A task with command ID 0 is a label, which TaskHitTest ignores and which has its
                // own wrap setting.
                const BOOL bWrap = pTask->m_uiCommandID != 0 ? m_bWrapTasks : m_bWrapLabels;
                const int nIconWidth = pTask->m_nIcon >= 0 ? m_sizeIcon.cx : 0;
                int nHeight = 0;
                if (bWrap) {
                    // Only the width matters here: DT_CALCRECT draws nothing and extends the
                    // rectangle downwards to fit the wrapped lines.
                    CRect rectText(r.left + nTaskIndent + nIconWidth + nIconGap, 0, r.right - nTaskIndent, 0);
                    dc.DrawText(pTask->m_strName, rectText, DT_CALCRECT | DT_WORDBREAK);
                    nHeight = rectText.Height();
                } else {
                    // A nameless task is measured as a single space so that it still gets the
                    // height of a text line.
                    nHeight =
                        dc.GetTextExtent(pTask->m_strName.IsEmpty() ? CString(L" ") : pTask->m_strName).cy;
                }
                if (pTask->m_bIsSeparator)
                    nHeight = std::max(nHeight, 10);
                nHeight = std::max(nHeight, static_cast<int>(m_sizeIcon.cy));
                if (!bCalcOnly) {
                    pTask->m_rect = CRect(r.left + nTaskIndent, y, r.right - nTaskIndent, y + nHeight);
                    if (pTask->m_rect.right < pTask->m_rect.left)
                        pTask->m_rect.right = pTask->m_rect.left;
                }
                y += nHeight + nTaskSpacing;
                bAfterWindow = FALSE;
            }
            // The animation shows the group's tasks down to its animated height only.
            const int nLimit = nStart + std::max(m_sizeAnim.cy, 0);
            // With nStart 40 and an animated height of 30 the limit is 70. A task that ends at y
            // 95 adds 25 to the clipped height and y returns to 70; a next one taking 20 adds 20
            // more. Shown 30 and clipped 45 make the full 75 that OnAnimationStep works with.
            if (bClip && y > nLimit) {
                m_nClippedHeight += y - nLimit;
                y = nLimit;
                pTask->m_rect.bottom = std::max(static_cast<int>(pTask->m_rect.top), nLimit - 1);
            }
        }
        if (!bCalcOnly)
            pGroup->m_rectGroup = CRect(r.left, nStart, r.right, y);
        y += nGroupSpacing;
    }
    dc.SelectObject(pOldFont);

    if (!bCalcOnly) {
        // A bottom group drops to the lower edge only when nothing scrolls and there is room left.
        // If the area ends at 290 and the group at 200, its caption, frame and visible tasks all
        // move down by 90.
        if (pLastGroup != nullptr && pLastGroup->m_bIsBottom && m_nVertScrollTotal == 0 &&
            r.bottom > pLastGroup->m_rectGroup.bottom) {
            BOOL bAnyVisible = FALSE;
            for (const CQXVPTask* pTask : pLastGroup->Tasks())
                bAnyVisible |= pTask->m_bVisible;
            if (bAnyVisible) {
                const int nOffset = r.bottom - pLastGroup->m_rectGroup.bottom;
                for (CQXVPTask* pTask : pLastGroup->Tasks()) {
                    if (pTask->m_bVisible)
                        pTask->m_rect.OffsetRect(0, nOffset);
                }
                pLastGroup->m_rect.OffsetRect(0, nOffset);
                pLastGroup->m_rectGroup.OffsetRect(0, nOffset);
            }
        }
        // Hosted windows are placed last because the bottom group's shift above may still move
        // their rectangles.
        PlaceHostedWindows();
    }
    // Adding the scrolled rows back makes the result independent of the offset, and the spacing
    // after the last group is replaced by the lower margin. With margins of 10, a caption of 20,
    // tasks of 30 and a spacing of 15, y ends at 75 and the result is 70; scrolled by 2 rows of
    // 16, y ends at 43 and the result is still 70.
    return m_nRowHeight * m_nVertScrollOffset - nGroupSpacing + GetTasksPaneVertMargin() + y;
}

// Moves the hosted windows of the active page to the rectangles AdjustLayout gave them, and hides
// those that are invisible, cut away completely or in a collapsed group. Windows of other pages
// are left untouched here.
void CQXVPTasksPane::PlaceHostedWindows() {
    const CQXVPTasksPanePage* pActivePage = GetPage(GetActivePage());
    for (CQXVPTasksGroup* pGroup : Groups()) {
        if (pGroup->m_pPage != pActivePage)
            continue;
        // A collapsed group still shows its windows while its closing animation has some height
        // left.
        const BOOL bShown = !(m_bCanCollapse && pGroup->m_bIsCollapsed && !pGroup->m_strName.IsEmpty()) ||
                            (pGroup == m_pAnimatedGroup && m_sizeAnim.cy > 0);
        for (CQXVPTask* pTask : pGroup->Tasks()) {
            if (pTask->m_hwndTask == nullptr)
                continue;
            if (bShown && pTask->m_bVisible && !pTask->m_rect.IsRectEmpty()) {
                ::SetWindowPos(pTask->m_hwndTask, nullptr, pTask->m_rect.left, pTask->m_rect.top,
                               pTask->m_rect.Width(), pTask->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                ::ShowWindow(pTask->m_hwndTask, SW_SHOWNOACTIVATE);
            } else {
                ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
            }
        }
    }
}

// The order matters: AdjustScroll settles the tasks area and the offset, AdjustLayout places the
// items by them, and only then is the pane repainted.
void CQXVPTasksPane::OnSize(UINT nType, int cx, int cy) {
    CQXVPDockingControlBar::OnSize(nType, cx, cy);
    AdjustScroll();
    AdjustLayout(FALSE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
