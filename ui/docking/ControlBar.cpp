/*
 * Creates a draggable bar's window, seeds its remembered places and does the arithmetic for its
 * borders, moves and stretching. A bar has two rectangles: the window as it is now, and
 * m_rectVirtual, its full-size rectangle in the parent's client coordinates. Stretching is limited
 * by the second one when growing and by the minimum size when shrinking, so a lasting change of
 * place or size has to reach the remembered rectangle as well. Several virtual methods are plain
 * defaults that do nothing or refuse, for derived bars to replace.
 */
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockingWindowClass.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"

#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CQXVPControlBar, CQXVPBaseControlBar)

BEGIN_MESSAGE_MAP(CQXVPControlBar, CQXVPBaseControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CHAR()
ON_WM_NCDESTROY()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_WM_WINDOWPOSCHANGING()
ON_WM_STYLECHANGED()
END_MESSAGE_MAP()

CQXVPControlBar::CQXVPControlBar() : m_recentDockInfo(this) {
    m_rectVirtual.SetRectEmpty();
    m_rectDragImmediate.SetRectEmpty();
    m_rectSavedDockedRect.SetRectEmpty();
}

CQXVPControlBar::~CQXVPControlBar() {
    std::free(m_pData);
}

int CQXVPControlBar::GetExtraStateFlag() const {
    return m_nExtraState;
}

int CQXVPControlBar::SetExtraStateFlag(int nState) {
    m_nExtraState = nState;
    return m_nExtraState;
}

void CQXVPControlBar::GetMinSize(CSize& size) const {
    size = m_sizeMin;
}

// How far the bar may grow back along its row: remembered 300 wide and now 220 gives 80. A window
// already larger than the remembered rectangle gives 0, not a negative size.
int CQXVPControlBar::GetAvailableExpandSize() const {
    CRect rectWnd;
    GetWindowRect(rectWnd);
    const int nAvailable =
        IsHorizontal() ? m_rectVirtual.Width() - rectWnd.Width() : m_rectVirtual.Height() - rectWnd.Height();
    return nAvailable > 0 ? nAvailable : 0;
}

int CQXVPControlBar::GetAvailableStretchSize() const {
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CSize sizeMin;
    GetMinSize(sizeMin);
    return IsHorizontal() ? rectWnd.Width() - sizeMin.cx : rectWnd.Height() - sizeMin.cy;
}

void CQXVPControlBar::CopyState(CQXVPBaseControlBar* pOrgBar) {
    CQXVPBaseControlBar::CopyState(pOrgBar);
    auto* pOrg = DYNAMIC_DOWNCAST(CQXVPControlBar, pOrgBar);
    if (pOrg == nullptr)
        return;
    m_bFirstStateFlag = pOrg->m_bFirstStateFlag;
    m_bSecondStateFlag = pOrg->m_bSecondStateFlag;
    m_bThirdStateFlag = pOrg->m_bThirdStateFlag;
    // Asked through the virtual method, so a minimum that a derived source bar computes is stored
    // here as a fixed value.
    pOrg->GetMinSize(m_sizeMin);
    m_recentDockInfo.CopyFrom(TRUE, pOrg->m_recentDockInfo);
    m_recentDockInfo.CopyFrom(FALSE, pOrg->m_recentDockInfo);
    m_rectSavedDockedRect = pOrg->m_rectSavedDockedRect;
    m_bRecentFloatingState = pOrg->m_bRecentFloatingState;
}

void CQXVPControlBar::SetThirdStateFlag(BOOL bFlag) {
    m_bThirdStateFlag = bFlag;
}

CSize CQXVPControlBar::CalcSize(BOOL) {
    return CSize(0, 0);
}

BOOL CQXVPControlBar::IsResizable() const {
    return FALSE;
}

BOOL CQXVPControlBar::CanFocus() const {
    return FALSE;
}

BOOL CQXVPControlBar::Create(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                             UINT nID, DWORD dwControlBarStyle, CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, dwStyle, rect, pParentWnd, nID, dwControlBarStyle, pContext);
}

BOOL CQXVPControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle,
                               CCreateContext* pContext) {
    CString strClassName;
    if (lpszClassName == nullptr) {
        // The string must outlive the creation call below, because lpszClassName points into it.
        strClassName = RegisterDockingWindowClass(L"QXVControlBar");
        lpszClassName = strClassName;
    }
    // Set before the window exists, so that messages handled during creation already find the ID.
    m_nID = nID;
    if (!CQXVPBaseControlBar::CreateEx(dwStyleEx, lpszClassName, nullptr,
                                       dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID,
                                       dwControlBarStyle, pContext))
        return FALSE;

    // The given rectangle is in the parent's client coordinates; the floating place is a screen
    // rectangle, hence the conversion. Docked rectangles are filled in only while empty, which
    // keeps places recorded earlier, whereas a non-empty initial rectangle replaces the floating
    // one.
    CRect rectInitial(rect);
    if (pParentWnd != nullptr)
        pParentWnd->ClientToScreen(rectInitial);
    if (m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect.IsRectEmpty())
        m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = rectInitial;
    if (m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect.IsRectEmpty())
        m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect = rectInitial;
    if (!rectInitial.IsRectEmpty())
        m_recentDockInfo.m_rectRecentFloatingRect = rectInitial;

    SetOwner(pParentWnd);
    RememberWindowRect();
    if ((dwControlBarStyle & QXVP_CBRS_FLOAT) != 0 && CanFloat())
        m_dragFrameImpl.Init(this);
    return TRUE;
}

// Returns how much the window has to change to reach the required size, raised to the minimum
// first. With a minimum of 50 by 20, a request of 30 by 40 and a window of 60 by 25, the result is
// (-10, 15).
CSize CQXVPControlBar::CalcAvailableSize(CRect rectRequired) {
    CSize sizeMin;
    GetMinSize(sizeMin);
    const int cx = rectRequired.Width() < sizeMin.cx ? sizeMin.cx : rectRequired.Width();
    const int cy = rectRequired.Height() < sizeMin.cy ? sizeMin.cy : rectRequired.Height();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    return CSize(cx - rectWnd.Width(), cy - rectWnd.Height());
}

BOOL CQXVPControlBar::IsAutoHideMode() const {
    return FALSE;
}

void CQXVPControlBar::ToggleAutoHide() {}

void CQXVPControlBar::EnterDragModeKeepHotSpot() {
    EnterDragMode(FALSE);
}

void CQXVPControlBar::DrawDragOutline(const CRect*, const CRect*) {}

void CQXVPControlBar::OnBeforeStretch(int&) {}

void CQXVPControlBar::OnAfterStretch(int) {}

// An override that answers FALSE makes FloatControlBar stop before it creates a frame. It may also
// change the rectangle, which is passed by reference.
BOOL CQXVPControlBar::OnBeforeFloat(CRect&, int) {
    return TRUE;
}

CQXVPBaseControlBar* CQXVPControlBar::DockOnDrag(BOOL& bDocked) {
    bDocked = FALSE;
    return this;
}

// Replaces the buffer with nCount zeroed elements of nSize bytes; the old contents are not carried
// over. A count of zero or less just frees it.
BOOL CQXVPControlBar::SetBufferSize(int nCount, size_t nSize) {
    if (nCount <= 0) {
        std::free(m_pData);
        m_pData = nullptr;
        m_nCount = 0;
        return TRUE;
    }
    // The new block is allocated before the old one is freed, so a failed allocation leaves the
    // buffer and its count as they were.
    void* pData = std::calloc(static_cast<size_t>(nCount), nSize);
    if (pData == nullptr)
        return FALSE;
    std::free(m_pData);
    m_pData = pData;
    m_nCount = nCount;
    return TRUE;
}

void CQXVPControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

// The four members are read as border widths, not as corners.
void CQXVPControlBar::SetBordersFromRect(const RECT& rect) {
    SetBorders(rect.left, rect.top, rect.right, rect.bottom);
}

// Shrinks the rectangle to the content area: edge lines first, then borders, then the gripper. A
// docked horizontal bar of 200 by 30 with all four edges, the default borders and a gripper goes
// from (0, 0, 200, 30) to (1, 1, 199, 29), then (7, 3, 193, 27), and its left side ends at 14.
void CQXVPControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    const DWORD dwStyle = GetBarStyle();
    if (!IsFloating() && !IsTabbed()) {
        if (dwStyle & CBRS_BORDER_LEFT)
            rect.left++;
        if (dwStyle & CBRS_BORDER_TOP)
            rect.top++;
        if (dwStyle & CBRS_BORDER_RIGHT)
            rect.right--;
        if (dwStyle & CBRS_BORDER_BOTTOM)
            rect.bottom--;
    }
    const BOOL bGripper = (dwStyle & CBRS_GRIPPER) != 0 && (dwStyle & CBRS_FLOATING) == 0;
    constexpr int kGripper = 7;
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if (bGripper) {
            // In a mirrored window the gripper's room is taken from the right side of the
            // rectangle instead.
            if (GetExStyle() & WS_EX_LAYOUTRTL)
                rect.right -= kGripper;
            else
                rect.left += kGripper;
        }
    } else {
        // The borders turn with the bar: the top border becomes the left one, the left the top,
        // the bottom the right and the right the bottom.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if (bGripper)
            rect.top += kGripper;
    }
}

// A null target window maps the points to screen coordinates.
void CQXVPControlBar::MapWindowRectTo(CWnd* pWndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pWndTo ? pWndTo->GetSafeHwnd() : nullptr, lpPoint, nCount);
}

void CQXVPControlBar::MapRectToWindow(CWnd* pWndTo, LPRECT lpRect) const {
    // A RECT is two points in a row. Passing exactly two lets MapWindowPoints keep left below
    // right when one of the windows is mirrored.
    MapWindowRectTo(pWndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CQXVPControlBar::RememberWindowRect() {
    if (m_hWnd == nullptr)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The position comes from the window but the size from the layout, so a bar squeezed in its
    // row still remembers its full size and can grow back to it.
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    rectWnd.right = rectWnd.left + size.cx;
    rectWnd.bottom = rectWnd.top + size.cy;
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectWnd);
    m_rectVirtual = rectWnd;
}

void CQXVPControlBar::OffsetRememberedRect(int dx, int dy) {
    if (IsHorizontal()) {
        CWnd* pParent = GetParent();
        // In a mirrored parent client x runs from right to left, so a horizontal offset changes
        // its sign.
        if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL))
            dx = -dx;
    }
    m_rectVirtual.OffsetRect(dx, dy);
}

void CQXVPControlBar::SetRememberedSize(int cx, int cy) {
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectWnd);
    m_rectVirtual.SetRect(rectWnd.left, rectWnd.top, rectWnd.left + cx, rectWnd.top + cy);
}

void CQXVPControlBar::GetRememberedScreenRect(CRect& rect) const {
    rect = m_rectVirtual;
    if (CWnd* pParent = GetParent())
        pParent->ClientToScreen(rect);
}

// Moves the window and the remembered rectangle by the same offset, so the two stay in step. Top
// and bottom alignment move the bar vertically, left and right horizontally; with none of these
// bits it stays put.
void CQXVPControlBar::MoveByOffset(DWORD dwAlignment, int nOffset) {
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectWnd);
    int dx = 0;
    int dy = 0;
    if (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
        dy = nOffset;
    else if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
        dx = nOffset;
    m_rectVirtual.OffsetRect(dx, dy);
    SetWindowPosDeferred(nullptr, rectWnd.left + dx, rectWnd.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes a screen rectangle and returns the change in size. Unless forced, a size below the minimum
// is corrected.
CSize CQXVPControlBar::MoveControlBar(CRect rectNew, BOOL bForceMove, HDWP) {
    CRect rectOld;
    GetWindowRect(rectOld);
    if (!bForceMove) {
        CSize sizeMin;
        GetMinSize(sizeMin);
        if (rectNew.Width() < sizeMin.cx) {
            // An unchanged right edge with a moved left one means the left side is being dragged,
            // so the right side stays fixed. With an old span of 100 to 200 and a minimum of 50, a
            // new span of 170 to 200 becomes 150 to 200, while 100 to 130 becomes 100 to 150.
            // Heights work the same way.
            if (rectNew.right == rectOld.right && rectNew.left != rectOld.left)
                rectNew.left = rectNew.right - sizeMin.cx;
            else
                rectNew.right = rectOld.left + sizeMin.cx;
        }
        if (rectNew.Height() < sizeMin.cy) {
            if (rectNew.bottom == rectOld.bottom && rectNew.top != rectOld.top)
                rectNew.top = rectNew.bottom - sizeMin.cy;
            else
                rectNew.bottom = rectOld.top + sizeMin.cy;
        }
    }
    const CSize sizeChange(rectNew.Width() - rectOld.Width(), rectNew.Height() - rectOld.Height());
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectNew);
    MoveWindowInParent(rectNew, TRUE, nullptr);
    return sizeChange;
}

// Stretches the bar along its row and returns the amount applied, which can be less than asked. A
// bar 220 wide, remembered at 300 and with a minimum of 150, answers a request of 100 with 80 and
// one of -100 with -70.
int CQXVPControlBar::StretchBar(int nStretchSize, HDWP) {
    int nAmount = nStretchSize;
    if (nStretchSize > 0) {
        const int nExpand = GetAvailableExpandSize();
        if (nExpand == 0)
            return 0;
        nAmount = nStretchSize < nExpand ? nStretchSize : nExpand;
    } else if (nStretchSize < 0) {
        const int nShrink = GetAvailableStretchSize();
        if (nShrink < -nStretchSize)
            nAmount = -nShrink;
    }
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (IsHorizontal())
        rectWnd.right += nAmount;
    else
        rectWnd.bottom += nAmount;
    OnBeforeStretch(nAmount);
    if (nAmount != 0) {
        if (CWnd* pParent = GetParent())
            pParent->ScreenToClient(rectWnd);
        MoveWindowInParent(rectWnd, TRUE, nullptr);
        OnAfterStretch(nAmount);
    }
    return nAmount;
}

void CQXVPControlBar::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    CWnd::OnWindowPosChanging(lpwndpos);
}
