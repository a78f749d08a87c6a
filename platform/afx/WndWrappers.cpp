// CWnd's calls on its window: relatives, messages, text, visibility, geometry, timers and styles.

#include "platform/afx/FrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"
#include "platform/user/MenuBar.h"

#include <algorithm>

namespace {

// The parent of a child window, the owner of any other.
HWND ParentOrOwner(HWND hWnd) {
    // GetParent alone would not do: it returns null for an overlapped window that has an owner, so
    // the owner is asked for directly.
    return (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0 ? ::GetParent(hWnd)
                                                                : GetWindow(hWnd, GW_OWNER);
}

// Gives null when the object is not a CFrameWnd. The const_cast lets const lookups return a frame
// the caller can change.
CFrameWnd* AsFrame(const CWnd* pWnd) {
    return dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(pWnd));
}

} // namespace

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

// An owner set through SetOwner wins; otherwise this falls back to GetParent.
CWnd* CWnd::GetOwner() const {
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

// Changes only this object's own record, not the owner Windows knows. Passing null restores the
// fallback to the parent.
void CWnd::SetOwner(CWnd* pOwnerWnd) {
    m_hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
}

// The search starts above this window, so a frame never finds itself. GetTopLevelFrame relies on
// that to climb and to stop.
CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* pParent = m_hWnd != nullptr ? GetParent() : nullptr; pParent != nullptr;
         pParent = pParent->GetParent()) {
        if (pParent->IsFrameWnd()) {
            return AsFrame(pParent);
        }
    }
    return nullptr;
}

// Climbs through owners as well as parents, so a dialog leads to the window that owns it. A window
// with neither is its own answer.
CWnd* CWnd::GetTopLevelParent() const {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    HWND hWndTop = m_hWnd;
    for (HWND hWnd = ParentOrOwner(hWndTop); hWnd != nullptr; hWnd = ParentOrOwner(hWnd)) {
        hWndTop = hWnd;
    }
    return FromHandle(hWndTop);
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    // Starts from this window if it is a frame itself, then moves outwards until a frame has no
    // parent frame.
    CFrameWnd* pFrame = IsFrameWnd() ? AsFrame(this) : GetParentFrame();
    while (pFrame != nullptr) {
        CFrameWnd* pOuter = pFrame->GetParentFrame();
        if (pOuter == nullptr) {
            break;
        }
        pFrame = pOuter;
    }
    return pFrame;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

// Null removes the menu. Windows does not destroy the menu that is replaced, so the caller remains
// responsible for it.
BOOL CWnd::SetMenu(CMenu* pMenu) {
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const {
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Visits each child before that child's own descendants. With bOnlyPerm, windows without a
// permanent CWnd get no message, yet a deep walk still goes through them to reach wrapped windows
// below.
void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
    for (HWND hWndChild = GetWindow(hWnd, GW_CHILD); hWndChild != nullptr;) {
        // Read the next sibling first: a handler may destroy this one.
        HWND hWndNext = GetWindow(hWndChild, GW_HWNDNEXT);
        if (!bOnlyPerm) {
            SendMessageW(hWndChild, message, wParam, lParam);
        } else if (CWnd* pWnd = FromHandlePermanent(hWndChild)) {
            AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        }
        // The handler may have destroyed this child, in which case there is nothing left to
        // descend into.
        if (bDeep && IsWindow(hWndChild)) {
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
        }
        hWndChild = hWndNext;
    }
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    SetWindowTextW(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    const int nLength = GetWindowTextLengthW(m_hWnd);
    // GetBuffer leaves room for the terminator beyond the length asked for, hence the count of one
    // more: for 5 characters it passes 6. The reported length can exceed the real one, so the
    // string is closed at the count actually copied.
    const int nCopied = GetWindowTextW(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer(nCopied);
}

int CWnd::GetWindowTextLength() const {
    return GetWindowTextLengthW(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               bRepaint);
}

// A null pWndInsertAfter is the same value as HWND_TOP, so the window goes to the top of the
// z-order unless nFlags has SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx,
                          cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

// Treats the rectangle as two corner points, which works because left and top, then right and
// bottom, lie side by side in RECT.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Centres on the given window, or else on the parent or owner, then keeps the result inside the
// allowed area.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ParentOrOwner(m_hWnd);
    // Everything in screen coordinates; a child keeps to its parent's client area.
    CRect rcArea;
    CRect rcCenter;
    if (child) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::ClientToScreen(hWndParent, reinterpret_cast<LPPOINT>(&rcArea.left));
        ::ClientToScreen(hWndParent, reinterpret_cast<LPPOINT>(&rcArea.right));
    } else {
        // A top-level window stays inside the work area of the monitor it is centred on.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfoW(
            ::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST),
            &monitor);
        rcArea = monitor.rcWork;
    }
    // A hidden or minimized window has no useful place on screen, so the whole area serves as the
    // centre instead.
    if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !IsIconic(hWndCenter)) {
        ::GetWindowRect(hWndCenter, &rcCenter);
    } else {
        rcCenter = rcArea;
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const int width = rcWindow.Width();
    const int height = rcWindow.Height();
    // With a centre window from 100 to 500 and a width of 200, the left edge is 300 - 100 = 200.
    POINT topLeft{(rcCenter.left + rcCenter.right) / 2 - width / 2,
                  (rcCenter.top + rcCenter.bottom) / 2 - height / 2};
    // The lower bound is applied last, so a window too big for the area keeps its left edge
    // visible: area 0 to 1000 and width 1200 give min(x, -200), then 0.
    topLeft.x = std::max(static_cast<int>(rcArea.left), std::min<int>(topLeft.x, rcArea.right - width));
    topLeft.y = std::max(static_cast<int>(rcArea.top), std::min<int>(topLeft.y, rcArea.bottom - height));
    // A child is positioned in its parent's client coordinates, so the screen point is converted
    // back.
    if (child) {
        ::ScreenToClient(::GetParent(m_hWnd), &topLeft);
    }
    // The sizes of -1 are ignored because of SWP_NOSIZE.
    SetWindowPos(nullptr, topLeft.x, topLeft.y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without a callback the timer arrives as WM_TIMER, and reusing an id on this window replaces the
// earlier timer.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

namespace {

// Removal comes before addition, so a bit in both masks ends up set: old 5, remove 1, add 2 gives
// 6. FALSE means that nothing had to change, and then no repositioning takes place even if nFlags
// is set.
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    const auto dwOld = static_cast<DWORD>(GetWindowLongPtrW(hWnd, nIndex));
    const DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if (dwOld == dwNew) {
        return FALSE;
    }
    SetWindowLongPtrW(hWnd, nIndex, static_cast<LONG_PTR>(dwNew));
    // Windows caches frame data, so a style that alters the border shows only if the caller passes
    // SWP_FRAMECHANGED; the fixed flags keep size, place, order and activation as they are.
    if (nFlags != 0) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
