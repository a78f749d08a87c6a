// The shared horizontal scroll bar of the flat tab window with style 2: the active page scrolls by a
// bar at the strip's right end instead of one of its own, and a splitter box left of the bar shares
// the strip between the tabs and the bar.

#include "ui/docking/TabWnd.h"

#include "platform/controls/CommCtrl.h"
#include "ui/docking/TabStripMath.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

#include <algorithm>

// Expects m_rectTabsArea to hold the whole strip and cuts it down to the part left for the tabs.
// The layout has to set it afresh before each call, or the cut strip would be taken for the full
// one.
void CQXVPTabWnd::CalcTabAreaMetrics() {
    if (!m_bSharedScroll || m_wndScrollBar.GetSafeHwnd() == nullptr)
        return;
    // Kept before the cut, as ResizeScrollBarTo limits the bar by the full width.
    m_nFullStripWidth = m_rectTabsArea.Width();
    const docking::SharedScrollPlacement placement = docking::PlaceSharedScrollBar(
        m_rectTabsArea, m_nScrollBarWidth, IsTabAreaHidden(), ::GetSystemMetrics(SM_CXHSCROLL));
    const CRect& rectBar = placement.scrollBar;
    // An empty placement hides the bar; any other shows it again in the same call.
    m_wndScrollBar.SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE |
                                    (rectBar.IsRectEmpty() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    m_rectSplitter = placement.splitter;
    m_rectTabsArea = placement.strip;
}

// Only stores the width; the bar itself moves when CalcTabAreaMetrics next runs.
void CQXVPTabWnd::SetScrollBarWidthFor(int cx) {
    if (m_bSharedScroll)
        m_nScrollBarWidth = docking::SharedScrollBarWidth(
            cx, m_nTabBorderSize, ::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CXHSCROLL));
}

// The bar's right end stays put while its left end follows the pointer. With the box ending at 300
// and a bar of 100, the right end is 400; if kSplitterWidth were 6, a pointer at x 250 would give
// 400 - (250 + 3 + 1) = 146.
void CQXVPTabWnd::ResizeScrollBarTo(CPoint point) {
    const int cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    // The box's middle follows the pointer; the bar ends where the strip ends.
    const int nRight = m_rectSplitter.right + m_nScrollBarWidth;
    const int nWidth = nRight - (point.x + docking::kSplitterWidth / 2 + 1);
    // On a narrow strip the upper limit would fall below the lower one, which std::clamp does not
    // allow. With arrows 17 wide and only 24 left beside the box, both limits become 34.
    const int nMax = std::max(2 * cxHScroll, m_nFullStripWidth - docking::kSplitterWidth);
    const int nNew = std::clamp(nWidth, 2 * cxHScroll, nMax);
    if (nNew == m_nScrollBarWidth)
        return;
    m_nScrollBarWidth = nNew;
    RecalcLayout();
}

// Copies the active page's horizontal range, page size and position to the shared bar, or disables
// the bar if the page has nothing to scroll.
void CQXVPTabWnd::SynchronizeScrollBar() {
    if (!m_bSharedScroll || m_wndScrollBar.GetSafeHwnd() == nullptr)
        return;
    CWnd* pPage = GetActiveWnd();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    // The range counts both ends, so 0 to 99 holds 100 units: a page size of 100 shows them all
    // and disables the bar, while 99 leaves one to scroll.
    const BOOL bScrolls = pPage != nullptr && pPage->GetSafeHwnd() != nullptr &&
                          ::GetScrollInfo(pPage->GetSafeHwnd(), SB_HORZ, &info) && info.nMax > info.nMin &&
                          static_cast<int>(info.nPage) <= info.nMax - info.nMin;
    if (bScrolls) {
        m_wndScrollBar.SetScrollInfo(&info);
        m_wndScrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
    } else {
        m_wndScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
    }
    // The page's own bar is hidden whether the page scrolls or not, since the shared one stands in
    // for it.
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        ::ShowScrollBar(pPage->GetSafeHwnd(), SB_HORZ, FALSE);
}

// Passes the shared bar's scrolling on to the active page. Messages from other bars, and those
// that arrive while one is being passed on, go to the default handling, so the page or the parent
// cannot start a loop.
void CQXVPTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != m_wndScrollBar.GetSafeHwnd() || m_bInHScroll) {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CWnd* pPage = GetActiveWnd();
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    m_bInHScroll = TRUE;
    const HWND hPage = pPage->GetSafeHwnd();
    // A list view scrolls by pixels when the thumb is dragged.
    const CQXVPTabInfo* pTab = GetTabInfo(m_iActiveTab);
    // LVM_SCROLL takes a distance, not a position: a thumb at 120 with the list at 80 sends 40.
    if (pTab != nullptr && pTab->m_bIsListView && (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION))
        ::SendMessageW(hPage, LVM_SCROLL,
                       static_cast<WPARAM>(static_cast<int>(nPos) - ::GetScrollPos(hPage, SB_HORZ)), 0);
    else
        ::SendMessageW(hPage, WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    // Read back from the page rather than taken from nPos, because the page decides how far it
    // really goes and the line and page codes carry no position.
    m_wndScrollBar.SetScrollPos(::GetScrollPos(hPage, SB_HORZ));
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(QXVM_ON_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    m_bInHScroll = FALSE;
}

void CQXVPTabWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CWnd::OnSettingChange(uFlags, lpszSection);
    if (!m_bSharedScroll)
        return;
    // The system's scroll bar sizes may have changed. The strip's height comes first, so that the
    // layout works with the new one.
    CalcTabsHeight();
    RecalcLayout();
}

BOOL CQXVPTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The base class goes first, so the scroll range is read after its handling of the change.
    const BOOL bHandled = CQXVPBaseTabWnd::OnNotify(wParam, lParam, pResult);
    // A page's header changing its columns changes how far the page scrolls.
    if (m_bSharedScroll && reinterpret_cast<const NMHDR*>(lParam)->code == HDN_ITEMCHANGEDW)
        SynchronizeScrollBar();
    return bHandled;
}

void CQXVPTabWnd::PaintScrollBarSplitter(CDC* pDC) {
    // Empty when there is no box, so OnPaint can call this for every tab window.
    if (m_rectSplitter.IsRectEmpty())
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    CRect rect = m_rectSplitter;
    pDC->FillSolidRect(rect, data.colorBtnFace);
    pDC->Draw3dRect(rect, data.colorBtnHighlight, data.colorBtnDarkShadow);
    // A second frame one pixel further in gives the box its double raised edge.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, data.colorBtnHighlight, data.colorBtnShadow);
}
