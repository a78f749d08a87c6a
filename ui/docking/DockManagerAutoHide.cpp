// The dock manager's part in auto-hide: the auto-hide dock bars of the frame's sides, the strips
// that take an auto-hidden pane's button, sending shown auto-hidden panes back, placing a pane and
// its slider at their side, and keeping the corners of perpendicular strips free.

#include "ui/docking/DockManager.h"

#include "ui/docking/AutoHideDockBar.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/DockLayoutMath.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/Slider.h"

#include <memory>

namespace {

// The sides in the order their dock bars join the bar list.
constexpr DWORD kAutoHideSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
// A strip docks at the place its dock bar gives it.
constexpr int kDockIntoRect = 4;
// Strips made by AutoHideBar all share this id, so a lookup by id cannot tell one from another.
constexpr UINT kAutoHideStripID = 1;

// The union of the pane's and its slider's window rectangles (screen coordinates).
CRect UnitRect(CQXVPDockingControlBar& pane, CQXVPSlider& slider) {
    CRect rectPane;
    pane.GetWindowRect(rectPane);
    CRect rectSlider;
    slider.GetWindowRect(rectSlider);
    CRect rectUnit;
    // UnionRect ignores an empty rectangle, so a pane without any size leaves just the slider's
    // rectangle.
    rectUnit.UnionRect(rectPane, rectSlider);
    return rectUnit;
}

void MoveBy(CWnd& wnd, CSize offset) {
    CRect rect;
    wnd.GetWindowRect(rect);
    rect.OffsetRect(offset);
    // SetWindowPos places a child window in its parent's client coordinates, while GetWindowRect
    // gives screen ones. A window without a parent keeps the screen values.
    if (CWnd* pParent = wnd.GetParent())
        pParent->ScreenToClient(rect);
    wnd.SetWindowPos(nullptr, rect.left, rect.top, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

BOOL CQXVPDockManager::EnableAutoHideBars(DWORD dwAlign) {
    for (const DWORD dwSide : kAutoHideSides) {
        if ((dwAlign & dwSide) == 0 || (m_dwEnabledAutoHideAlign & dwSide) != 0)
            continue;
        // The plain dock bar must join the list first: AutoHideBar searches from the tail and
        // expects to meet the auto-hide one.
        if ((m_dwEnabledDockAlign & dwSide) == 0 && !EnableDocking(dwSide))
            return FALSE;
        if (!AddDockBar(QXVPDockBarInfo{dwSide, RUNTIME_CLASS(CQXVPAutoHideDockBar)}))
            return FALSE;
        // Marked only once the dock bar exists, so after a failure the finished sides are skipped
        // and the failed one is tried again.
        m_dwEnabledAutoHideAlign |= dwSide;
    }
    AdjustDockingLayout(nullptr);
    return TRUE;
}

CQXVPAutoHideToolBar* CQXVPDockManager::AutoHideBar(CQXVPDockingControlBar* pBar,
                                                    CQXVPAutoHideToolBar* pCurrAutoHideToolBar) {
    const DWORD dwAlign = pBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    // Searching from the tail finds the auto-hide dock bar ahead of the plain one. If the side has
    // only a plain one, the cast gives null and nothing has been changed yet.
    auto* pAutoHideDockBar = DYNAMIC_DOWNCAST(CQXVPAutoHideDockBar, FindDockBar(dwAlign, FALSE));
    if (pAutoHideDockBar == nullptr)
        return nullptr;
    CQXVPAutoHideToolBar* pStrip = pCurrAutoHideToolBar;
    if (pStrip == nullptr) {
        auto pMade = std::make_unique<CQXVPAutoHideToolBar>();
        // A strip neither floats nor moves: control-bar style 0. It deletes itself with its window,
        // once there is one.
        const BOOL bCreated = pMade->Create(nullptr, WS_CHILD | WS_VISIBLE | dwAlign, CRect(0, 0, 0, 0),
                                            m_pDockSite, kAutoHideStripID, 0);
        // Once a window exists it governs the strip's lifetime, so the pointer must let go even if
        // Create reported failure; without a window the pointer still deletes the strip.
        if (pMade->GetSafeHwnd() != nullptr)
            pStrip = pMade.release();
        if (!bCreated)
            return nullptr;
    }
    pStrip->EnableDocking(CBRS_ALIGN_ANY);
    if (pStrip->AddAutoHideWindow(pBar, dwAlign) == nullptr) {
        // Only a strip made in this call is destroyed; one passed in belongs to the caller and may
        // carry other buttons.
        if (pCurrAutoHideToolBar == nullptr)
            pStrip->DestroyWindow();
        return nullptr;
    }
    // A strip that was passed in is taken to be docked already, so only a new one is put into the
    // dock bar, which is shown first if it was hidden.
    if (pCurrAutoHideToolBar == nullptr) {
        if (!pAutoHideDockBar->IsWindowVisible())
            pAutoHideDockBar->ShowWindow(SW_SHOW);
        pAutoHideDockBar->DockControlBar(pStrip, kDockIntoRect, nullptr);
    }
    // Comes before the slider is placed, since a new strip takes room at the edge and
    // AlignAutoHideBar works from the outer rectangle that remains.
    AdjustDockingLayout(nullptr);
    CQXVPSlider* pSlider = pBar->GetDefaultSlider();
    if (pSlider != nullptr) {
        // This entry is how HideAutoHideBars and FindBarAnywhere reach the pane. If the slider is
        // already listed, AddControlBar changes nothing.
        AddControlBar(pSlider, TRUE, TRUE);
        AlignAutoHideBar(pSlider, TRUE);
    }
    ::BringWindowToTop(pBar->GetSafeHwnd());
    // Raised after the pane, so the slider ends up above it.
    if (pSlider != nullptr)
        ::BringWindowToTop(pSlider->GetSafeHwnd());
    return pStrip;
}

void CQXVPDockManager::HideAutoHideBars(CQXVPDockingControlBar* pBarToExclude, BOOL bImmediate) {
    // Sliding in may change the list (a pane that leaves auto-hide meanwhile): walk a copy.
    CObList lstSliders;
    lstSliders.AddTail(&m_lstAutoHideBars);
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = DYNAMIC_DOWNCAST(CQXVPSlider, lstSliders.GetNext(pos));
        CQXVPDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
        // A pane that is not visible has nothing to slide in, and the excluded one stays out.
        if (pPane != nullptr && pPane != pBarToExclude && pPane->IsWindowVisible())
            pPane->BeginSlide(FALSE, !bImmediate);
    }
}

void CQXVPDockManager::AlignAutoHideBar(CQXVPSlider* pDefaultSlider, BOOL bIsVisible) {
    CQXVPDockingControlBar* pPane = pDefaultSlider != nullptr ? pDefaultSlider->GetFirstBar() : nullptr;
    if (pPane == nullptr || m_pDockSite == nullptr)
        return;
    CRect rectOuter = m_rectOuter;
    // m_rectOuter is in frame client coordinates, but the window rectangles it is compared with
    // below are in screen coordinates.
    m_pDockSite->ClientToScreen(rectOuter);
    DWORD dwAlign = pDefaultSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    // In a mirrored frame left and right trade places on screen. The exclusive or with both bits
    // swaps them: left becomes right and right becomes left, while top and bottom never get here.
    if ((m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0 &&
        (dwAlign & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)))
        dwAlign ^= CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;

    if (bIsVisible) {
        // Top and bottom sides ask for a horizontal layout, left and right for a vertical one.
        const CSize size = pDefaultSlider->CalcFixedLayout(FALSE, (dwAlign & CBRS_ORIENT_HORZ) != 0);
        pDefaultSlider->RepositionInRect(docking::AlignBarRect(rectOuter, dwAlign, size, true), nullptr);
        return;
    }
    // Hidden: the pane and its slider wait just behind their side of the outer rectangle.
    const CRect rectUnit = UnitRect(*pPane, *pDefaultSlider);
    // Moves the unit until its inner edge touches the side. On the left, with rectOuter.left at
    // 100 and the unit reaching from 100 to 304, the offset is 100 - 304 = -204, so its right edge
    // lands on 100.
    CSize offset(0, 0);
    switch (dwAlign) {
    case CBRS_ALIGN_LEFT:
        offset.cx = rectOuter.left - rectUnit.right;
        break;
    case CBRS_ALIGN_RIGHT:
        offset.cx = rectOuter.right - rectUnit.left;
        break;
    case CBRS_ALIGN_TOP:
        offset.cy = rectOuter.top - rectUnit.bottom;
        break;
    case CBRS_ALIGN_BOTTOM:
        offset.cy = rectOuter.bottom - rectUnit.top;
        break;
    default:
        return;
    }
    // Both windows move by the same offset, so the slider stays attached to the pane's edge.
    MoveBy(*pPane, offset);
    MoveBy(*pDefaultSlider, offset);
}

// Works from window rectangles, so the dock bars must already be in place. Each corner is handled
// from one side only: left settles its corners with top and bottom, top the one with right, right
// the one with bottom. A call for the bottom dock bar changes nothing.
void CQXVPDockManager::AlignAutoHideDockBars(CQXVPAutoHideDockBar* pDockBar) {
    CRect rectThis;
    pDockBar->GetWindowRect(rectThis);
    const DWORD dwThis = pDockBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CQXVPAutoHideDockBar, m_lstBars.GetNext(pos));
        // Two dock bars of the same orientation never meet at a corner.
        if (pOther == nullptr || pOther == pDockBar || pOther->IsHorizontal() == pDockBar->IsHorizontal())
            continue;
        CRect rectOther;
        pOther->GetWindowRect(rectOther);
        if (rectOther.IsRectEmpty())
            continue;
        const DWORD dwOther = pOther->GetCurrentAlignment() & CBRS_ALIGN_ANY;
        if (dwThis == CBRS_ALIGN_LEFT && dwOther == CBRS_ALIGN_TOP) {
            // The left dock bar starts below the top one, so the top one holds the corner and must
            // skip the left one's width. With top from (0,0) to (800,24) and left from (0,24) to
            // (24,600), both edges are 24 and the top one starts 24 in.
            if (rectThis.top == rectOther.bottom)
                pOther->SetOffsetStart(rectThis.Width());
            // The opposite case: the top dock bar begins where the left one ends, so the left one
            // holds the corner and skips the top one's height.
            if (rectThis.right == rectOther.left)
                pDockBar->SetOffsetStart(rectOther.Height());
        } else if (dwThis == CBRS_ALIGN_TOP && dwOther == CBRS_ALIGN_RIGHT) {
            // The right dock bar reaches up past the end of the top one, so its own start is moved
            // down by the top one's height.
            if (rectThis.right == rectOther.left)
                pOther->SetOffsetStart(rectThis.Height());
            if (rectThis.bottom == rectOther.top)
                pDockBar->SetOffsetEnd(rectOther.Width());
        } else if (dwThis == CBRS_ALIGN_RIGHT && dwOther == CBRS_ALIGN_BOTTOM) {
            // Here the bottom dock bar runs beneath the right one, so the room is kept at its end
            // rather than its start.
            if (rectThis.bottom == rectOther.top)
                pOther->SetOffsetEnd(rectThis.Width());
            if (rectThis.left == rectOther.right)
                pDockBar->SetOffsetEnd(rectOther.Height());
        } else if (dwThis == CBRS_ALIGN_LEFT && dwOther == CBRS_ALIGN_BOTTOM) {
            // The bottom dock bar runs beneath the left one and leaves room at its start;
            // otherwise the left one reaches the bottom and leaves room at its end.
            if (rectThis.bottom == rectOther.top)
                pOther->SetOffsetStart(rectThis.Width());
            if (rectThis.right == rectOther.left)
                pDockBar->SetOffsetEnd(rectOther.Height());
        }
    }
}
