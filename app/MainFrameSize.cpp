// The main window's least size: the search toolbar's Start and Stop stay in reach and the result
// list stays usable, told to a window manager through the size limits and kept by the window itself
// where none runs.

#include "app/MainFrame.h"

#include "platform/afx/View.h"

#include <algorithm>

namespace {

// A few columns and about eight rows of the result list.
constexpr int kLeastListWidth = 240;
constexpr int kLeastListHeight = 160;

} // namespace

CSize CMainFrame::GetLeastClientSize() {
    CSize least(kLeastListWidth, kLeastListHeight);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr && !::IsIconic(m_hWnd)) {
        CRect rectView;
        pView->GetWindowRect(rectView);
        least.cx += std::max(0, rectClient.Width() - rectView.Width());
        least.cy += std::max(0, rectClient.Height() - rectView.Height());
    }
    if (m_wndSearchBar.GetSafeHwnd() != nullptr && m_wndSearchBar.IsVisible() &&
        !m_wndSearchBar.IsFloating() && m_wndSearchBar.IsHorizontal()) {
        CRect rectBar;
        m_wndSearchBar.GetWindowRect(rectBar);
        const int nOffset = std::max(0, rectBar.left - rectClient.left);
        least.cx = std::max(least.cx, nOffset + m_wndSearchBar.CalcFixedLayout(FALSE, TRUE).cx);
    }
    return least;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CQXVPFrameWnd::OnGetMinMaxInfo(lpMMI);
    if (m_wndStatusBar.GetSafeHwnd() == nullptr)
        return; // not made yet
    CRect rectWindow;
    CRect rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    const CSize least = GetLeastClientSize();
    lpMMI->ptMinTrackSize.x =
        std::max<LONG>(lpMMI->ptMinTrackSize.x, least.cx + rectWindow.Width() - rectClient.Width());
    lpMMI->ptMinTrackSize.y =
        std::max<LONG>(lpMMI->ptMinTrackSize.y, least.cy + rectWindow.Height() - rectClient.Height());
}

void CMainFrame::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    CQXVPFrameWnd::OnWindowPosChanging(lpwndpos);
    if ((lpwndpos->flags & SWP_NOSIZE) != 0 || ::IsIconic(m_hWnd) || ::IsZoomed(m_hWnd) ||
        m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    MINMAXINFO info{};
    OnGetMinMaxInfo(&info);
    lpwndpos->cx = std::max<int>(lpwndpos->cx, info.ptMinTrackSize.x);
    lpwndpos->cy = std::max<int>(lpwndpos->cy, info.ptMinTrackSize.y);
}
