// The edit's browse button: the strip it takes from the client area, its painting through the look,
// and the mouse and keys that press it.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "ui/controls/Edit.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CQXVPEdit, CEdit)
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_NCPAINT()
ON_WM_NCMOUSEMOVE()
ON_WM_NCLBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_CHAR()
END_MESSAGE_MAP()

namespace {
constexpr int kMinButtonWidth = 20;
} // namespace

void CQXVPEdit::OnChangeLayout() {
    // Without an image the width is max(20, 0 + 8) = 20; with a 16-pixel image it is max(20, 16 +
    // 8) = 24.
    m_nBrowseButtonWidth = std::max(kMinButtonWidth, static_cast<int>(m_sizeImage.cx) + 8);
    if (GetSafeHwnd() == nullptr)
        return;
    // The frame is measured anew, which places the button (OnNcCalcSize).
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_Mode == BrowseMode_None)
        m_rectBtn.SetRectEmpty();
}

// Cuts the button's strip off the right of the client area that the base class leaves. The
// rectangle handed in is the window's and comes back as the client's, so the window's is saved
// first and subtracted to get window coordinates. For a window from 100 to 300, a client area from
// 102 to 298 and a width of 24, the client area ends at 274 and the button runs from 174 to 198.
void CQXVPEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    const CRect rectWindow = lpncsp->rgrc[0];
    CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (m_Mode == BrowseMode_None) {
        m_rectBtn.SetRectEmpty();
        return;
    }
    RECT& client = lpncsp->rgrc[0];
    // In a very narrow edit the client area shrinks to zero width and does not turn inside out.
    client.right = std::max(client.left, client.right - m_nBrowseButtonWidth);
    m_rectBtn = CRect(client.right, client.top, client.right + m_nBrowseButtonWidth, client.bottom);
    m_rectBtn.OffsetRect(-rectWindow.left, -rectWindow.top);
}

BOOL CQXVPEdit::IsOnButton(CPoint ptScreen) const {
    if (m_rectBtn.IsRectEmpty())
        return FALSE;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    return m_rectBtn.PtInRect(CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top));
}

// Calling the button a caption makes moves and presses over it arrive as the non-client messages
// that OnNcMouseMove and OnNcLButtonDown take.
LRESULT CQXVPEdit::OnNcHitTest(CPoint point) {
    // Over the button the edit's own cursor and selection keep away.
    if (IsOnButton(point))
        return HTCAPTION;
    return CEdit::OnNcHitTest(point);
}

void CQXVPEdit::OnNcPaint() {
    CEdit::OnNcPaint();
    if (m_Mode == BrowseMode_None || m_rectBtn.IsRectEmpty())
        return;
    CWindowDC dc(this);
    // The DC covers the whole window, so the clip keeps the drawing off the text and the border.
    dc.IntersectClipRect(m_rectBtn);
    OnDrawBrowseButton(&dc, m_rectBtn, m_bIsButtonPressed, m_bIsButtonHighlighted);
}

// Pressed wins over hot when both flags are set, and a pressed button shifts its image or label
// one pixel right and down.
void CQXVPEdit::OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot) {
    COLORREF clrText = GlobalDataInstance().colorBtnText;
    const int nState = bIsButtonPressed ? 1 : (bIsButtonHot ? 2 : 0);
    VisualManagerInstance()->OnDrawBrowseButton(pDC, rect, this, nState, clrText);
    CRect rectText = rect;
    if (bIsButtonPressed)
        rectText.OffsetRect(1, 1);
    if (m_ImageBrowse.GetSafeHandle() != nullptr && m_ImageBrowse.GetImageCount() > 0) {
        const int iImage =
            m_Mode == BrowseMode_Calculator ? std::min(1, m_ImageBrowse.GetImageCount() - 1) : 0;
        const CPoint ptImage(rectText.left + (rectText.Width() - m_sizeImage.cx) / 2,
                             rectText.top + (rectText.Height() - m_sizeImage.cy) / 2);
        m_ImageBrowse.Draw(pDC, iImage, ptImage, ILD_TRANSPARENT);
        return;
    }
    const COLORREF oldColor = pDC->SetTextColor(clrText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&GlobalDataInstance().fontRegular);
    pDC->DrawText(m_strLabel, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

void CQXVPEdit::RedrawFrame() {
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// Clears all three flags and gives the mouse up, but only if this window still holds it, so that
// another window's capture is left alone.
void CQXVPEdit::ReleaseButton() {
    const BOOL bWasCaptured = m_bIsButtonCaptured || m_bIsButtonHighlighted;
    m_bIsButtonPressed = m_bIsButtonHighlighted = m_bIsButtonCaptured = FALSE;
    if (bWasCaptured && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    RedrawFrame();
}

// Starts the hot state. From here on the capture turns moves and presses into client messages, so
// OnMouseMove and OnLButtonDown carry on from this handler.
void CQXVPEdit::OnNcMouseMove(UINT nHitTest, CPoint point) {
    CEdit::OnNcMouseMove(nHitTest, point);
    if (m_Mode == BrowseMode_None || m_bIsButtonHighlighted || !IsOnButton(point))
        return;
    // The edit holds the mouse while it is over the button, to see it leave.
    m_bIsButtonHighlighted = TRUE;
    ::SetCapture(m_hWnd);
    RedrawFrame();
}

BOOL CQXVPEdit::PressButton(CPoint ptScreen) {
    if (m_Mode == BrowseMode_None || !IsOnButton(ptScreen))
        return FALSE;
    ::SetFocus(m_hWnd);
    // The captured flag remembers that the press began here, even while the pointer is off the
    // button and the pressed flag is FALSE.
    m_bIsButtonPressed = m_bIsButtonCaptured = m_bIsButtonHighlighted = TRUE;
    ::SetCapture(m_hWnd);
    RedrawFrame();
    return TRUE;
}

void CQXVPEdit::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (!PressButton(point))
        CEdit::OnNcLButtonDown(nHitTest, point);
}

void CQXVPEdit::OnLButtonDown(UINT nFlags, CPoint point) {
    // While the pointer rests on the button the edit holds the mouse, so the press comes here.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (!m_bIsButtonHighlighted || !PressButton(ptScreen))
        CEdit::OnLButtonDown(nFlags, point);
}

// While the mouse button is held, leaving the browse button only clears its pressed look and
// returning restores it. When it is merely hot, leaving it ends the capture.
void CQXVPEdit::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bIsButtonHighlighted && !m_bIsButtonCaptured) {
        CEdit::OnMouseMove(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    const BOOL bOn = IsOnButton(point);
    if (m_bIsButtonCaptured) {
        // Held down: the button shows pressed only while the pointer is on it.
        if (bOn != m_bIsButtonPressed) {
            m_bIsButtonPressed = bOn;
            RedrawFrame();
        }
    } else if (!bOn) {
        ReleaseButton();
    }
}

void CQXVPEdit::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_bIsButtonCaptured) {
        CEdit::OnLButtonUp(nFlags, point);
        return;
    }
    // Released before OnBrowse, which may run a dialog and must not start with the mouse captured.
    // Letting go away from the button runs nothing.
    ReleaseButton();
    ClientToScreen(&point);
    if (IsOnButton(point))
        OnBrowse();
}

// A mode cancelled from outside must also end a hot or pressed button, or its flags would outlive
// the capture.
void CQXVPEdit::OnCancelMode() {
    CEdit::OnCancelMode();
    if (m_bIsButtonCaptured || m_bIsButtonHighlighted)
        ReleaseButton();
}

void CQXVPEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_Mode == BrowseMode_Calculator && !IsCalcCharValid(static_cast<wchar_t>(nChar)))
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// With Alt held these keys arrive as WM_SYSKEYDOWN; TRUE stops them from being dispatched to the
// edit.
BOOL CQXVPEdit::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_SYSKEYDOWN && m_Mode != BrowseMode_None &&
        (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT)) {
        OnBrowse();
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}
