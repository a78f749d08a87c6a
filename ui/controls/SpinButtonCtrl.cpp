// CQXVPSpinButtonCtrl: arrow states from the mouse, painting through the look.

#include "ui/controls/SpinButtonCtrl.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/PaintDC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/MemDC.h"
#include "ui/toolbars/MouseLeaveTracking.h"

// Tracks which arrow is pressed or under the mouse and lets the current look draw the control. The
// mouse handlers keep four flags up to date and pass their messages on to the platform's control,
// which still does the actual spinning. GetDrawState folds the flags into bits when OnPaint asks
// for them. Hot flags need a leave message to end, so OnMouseMove requests one and OnMouseLeave
// makes the next request possible.
IMPLEMENT_DYNAMIC(CQXVPSpinButtonCtrl, CSpinButtonCtrl)

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQXVPSpinButtonCtrl::OnMouseLeave)
END_MESSAGE_MAP()
// clang-format on

void CQXVPSpinButtonCtrl::GetArrowRects(CRect& rectUp, CRect& rectDown) const {
    CRect rectClient;
    GetClientRect(rectClient);
    // With a height of 21 the middle is 10: up covers rows 0 to 9 and down 10 to 20. PtInRect
    // leaves out the bottom edge, so no point hits both arrows.
    const int middle = (rectClient.top + rectClient.bottom) / 2;
    rectUp = rectClient;
    rectUp.bottom = middle;
    rectDown = rectClient;
    rectDown.top = middle;
}

// Clears the hot flags too, even if the mouse is still over an arrow. The next move sets them
// again, sees a change and redraws.
void CQXVPSpinButtonCtrl::ClearButtonFlags() {
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
    m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
}

// Bits add up: the up arrow both pressed and hot gives 0x01 | 0x04 = 0x05. The disabled bit is
// asked from the window each time, not stored.
int CQXVPSpinButtonCtrl::GetDrawState() const {
    int nState = 0;
    if (m_bIsButtonPressedUp)
        nState |= kUpPressed;
    if (m_bIsButtonPressedDown)
        nState |= kDownPressed;
    if (m_bIsButtonHighligtedUp)
        nState |= kUpHot;
    if (m_bIsButtonHighligtedDown)
        nState |= kDownHot;
    if (!IsWindowEnabled())
        nState |= kDisabled;
    return nState;
}

void CQXVPSpinButtonCtrl::OnPaint() {
    CPaintDC dcPaint(this);
    // Declared after dcPaint and so destroyed before it, while the paint DC it was built on still
    // exists.
    CQXVPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillRect(rectClient, &GlobalDataInstance().brushBtnFace);
    // FALSE: the arrows are one above the other.
    VisualManagerInstance()->OnDrawSpinButton(pDC, rectClient, GetDrawState(), FALSE, this);
}

BOOL CQXVPSpinButtonCtrl::OnEraseBkgnd(CDC*) {
    // Reports the background as erased; OnPaint fills the whole client area itself, and erasing
    // first would only flicker.
    return TRUE;
}

void CQXVPSpinButtonCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    CRect rectUp;
    CRect rectDown;
    GetArrowRects(rectUp, rectDown);
    // Set before the base handles the press, so that painting during its handling already shows
    // the arrow down.
    m_bIsButtonPressedUp = rectUp.PtInRect(point);
    m_bIsButtonPressedDown = rectDown.PtInRect(point);
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

void CQXVPSpinButtonCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    ClearButtonFlags();
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}

void CQXVPSpinButtonCtrl::OnCancelMode() {
    CSpinButtonCtrl::OnCancelMode();
    // A cancelled press may never get its button-up, so the flags are cleared here as well.
    ClearButtonFlags();
}

void CQXVPSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    const BOOL bWasHotUp = m_bIsButtonHighligtedUp;
    const BOOL bWasHotDown = m_bIsButtonHighligtedDown;
    CRect rectUp;
    CRect rectDown;
    GetArrowRects(rectUp, rectDown);
    m_bIsButtonHighligtedUp = rectUp.PtInRect(point);
    m_bIsButtonHighligtedDown = rectDown.PtInRect(point);
    // While the left button is held the pressed state follows the mouse: sliding from the up arrow
    // to the down arrow moves it across, and sliding off both drops it.
    if ((nFlags & MK_LBUTTON) != 0) {
        m_bIsButtonPressedUp = m_bIsButtonHighligtedUp;
        m_bIsButtonPressedDown = m_bIsButtonHighligtedDown;
    }
    CSpinButtonCtrl::OnMouseMove(nFlags, point);
    if (bWasHotUp != m_bIsButtonHighligtedUp || bWasHotDown != m_bIsButtonHighligtedDown)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    // A leave request is used up by one WM_MOUSELEAVE, so one is made per visit, not per move.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT trackmouseevent{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        TrackMouseLeave(&trackmouseevent);
    }
}

LRESULT CQXVPSpinButtonCtrl::OnMouseLeave(WPARAM, LPARAM) {
    m_bTracked = FALSE;
    if (m_bIsButtonPressedUp || m_bIsButtonPressedDown || m_bIsButtonHighligtedUp ||
        m_bIsButtonHighligtedDown) {
        m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return 0;
}
