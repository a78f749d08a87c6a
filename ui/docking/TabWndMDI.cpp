// A tab window serving as a tab group of the MDI client area: its pages are document windows, which
// a click on their tab activates, and a tab dragged off the strip is handed to the client area,
// which shows where a drop puts it and moves the document there.

#include "ui/docking/TabWnd.h"

#include "platform/afx/MDIApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/RegisteredMessages.h"

#include <cstdlib>

void CQXVPTabWnd::ActivateMDITab(int nTab) {
    const int iTab = nTab == -1 ? m_iActiveTab : nTab;
    CWnd* pPage = GetTabWnd(iTab);
    CWnd* pParent = GetParent();
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || pParent == nullptr)
        return;
    if (iTab != m_iActiveTab)
        SetActiveTab(iTab);
    pParent->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pPage->GetSafeHwnd()), 0);
    ::SetFocus(pPage->GetSafeHwnd());
}

void CQXVPTabWnd::SetActiveInMDITabGroup(BOOL bActive) {
    if (m_bActiveInMDITabGroup == bActive)
        return;
    m_bActiveInMDITabGroup = bActive;
    if (m_hWnd == nullptr)
        return;
    // The bold label is wider: the tabs are measured again.
    RecalcLayout();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CQXVPTabWnd::MDITabDragMove(CPoint point) {
    if (!IsMDITabGroup() || !m_bTabDrag)
        return FALSE;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (!m_bMDITabMoved && std::abs(ptScreen.x - m_ptDragStart.x) <= s_nDragCx &&
        std::abs(ptScreen.y - m_ptDragStart.y) <= s_nDragCy)
        return FALSE;
    m_bMDITabMoved = TRUE;
    CWnd* pParent = GetParent();
    return pParent != nullptr &&
           pParent->SendMessage(QXVM_ON_TABGROUPMOUSEMOVE, 0, MAKELPARAM(point.x, point.y)) != 0;
}

void CQXVPTabWnd::MDITabDragEnd(CPoint point) {
    if (!IsMDITabGroup())
        return;
    const BOOL bMoved = m_bTabDrag && m_bMDITabMoved;
    m_bMDITabMoved = FALSE;
    if (!bMoved) {
        if (m_bTabDrag)
            ActivateMDITab();
        return;
    }
    m_bTabDrag = FALSE;
    m_iTabBeforeDrag = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The client area may move the last tab away and take this group out of its arrangement; the
    // group stays alive until the client area lets it go.
    if (!IsPtInTabArea(point))
        if (CWnd* pParent = GetParent(); pParent != nullptr)
            pParent->SendMessage(QXVM_ON_MOVETABCOMPLETE, reinterpret_cast<WPARAM>(this),
                                 MAKELPARAM(point.x, point.y));
}

void CQXVPTabWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    // A group lies under the documents it holds.
    if (IsMDITabGroup() && (lpwndpos->flags & SWP_NOZORDER) == 0)
        lpwndpos->hwndInsertAfter = HWND_BOTTOM;
    CWnd::OnWindowPosChanging(lpwndpos);
}
