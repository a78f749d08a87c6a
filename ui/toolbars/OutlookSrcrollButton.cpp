/*
 * Draws a small arrow button and turns mouse messages into a pushed and a hot state, which
 * together make it pressed. A press takes the mouse capture, so moves and the release arrive even
 * outside the window, and EndPress undoes the press whether it ends by a release or by a cancel.
 * With a repeat delay set, the press and a timer send commands to the parent; otherwise the owner
 * polls the state.
 */
#include "ui/toolbars/OutlookSrcrollButton.h"

#include "platform/afx/PaintDC.h"
#include "platform/user/MouseApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

BEGIN_MESSAGE_MAP(CQXVPOutlookSrcrollButton, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CANCELMODE()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
// Timer ids belong to a window, so this one cannot clash with the timers of the parent.
constexpr UINT_PTR kOutlookScrollRepeatTimer = 1;
} // namespace

// The window starts hidden and empty; its owner gives it a place and shows it. The face is stored
// first so that the first paint already uses it.
BOOL CQXVPOutlookSrcrollButton::Create(CWnd* pParent, UINT nID, Face face) {
    m_face = face;
    return CWnd::Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), pParent, nID);
}

void CQXVPOutlookSrcrollButton::SetStdImage(int nGlyph, int nState) {
    m_nGlyph = nGlyph;
    m_nState = nState;
    // The glyph may be set before the window exists; there is nothing to repaint then.
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CQXVPOutlookSrcrollButton::OnEraseBkgnd(CDC*) {
    // OnPaint covers the whole client area, so erasing first would only make it flicker.
    return TRUE;
}

void CQXVPOutlookSrcrollButton::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    const BOOL bEnabled = IsWindowEnabled();
    const QXVGlobalData& data = GlobalDataInstance();
    if (m_face == Face::Outlook) {
        CQXVPVisualManager* pLook = VisualManagerInstance();
        COLORREF clrText = data.colorBarText;
        CRect rectFace = rect;
        pLook->OnFillOutlookScrollButton(&dc, rectFace, m_bHot, IsPressed(), clrText);
        CRect rectBorder = rect;
        pLook->OnDrawOutlookScrollButtonBorder(&dc, rectBorder, m_bHot, IsPressed());
    } else {
        dc.FillSolidRect(rect, data.colorBtnFace);
        if (IsPressed())
            dc.Draw3dRect(rect, data.colorBtnShadow, data.colorBtnHighlight);
        else
            dc.Draw3dRect(rect, data.colorBtnHighlight, data.colorBtnDarkShadow);
    }
    CRect rectGlyph = rect;
    if (IsPressed())
        rectGlyph.OffsetRect(1, 1);
    // The glyph set's button-shadow colour is its greyed state.
    CQXVPGlyphImages::Draw(&dc, m_nGlyph, rectGlyph, bEnabled ? m_nState : 1);
}

BOOL CQXVPOutlookSrcrollButton::IsPointInside(CPoint point) const {
    CRect rect;
    GetClientRect(rect);
    return rect.PtInRect(point);
}

void CQXVPOutlookSrcrollButton::SetHot(BOOL bHot) {
    if (m_bHot == bHot)
        return;
    // Mouse moves come in streams, so the window is repainted only when the state changes.
    m_bHot = bHot;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQXVPOutlookSrcrollButton::OnLButtonDown(UINT, CPoint point) {
    m_bPushed = TRUE;
    m_bHot = IsPointInside(point);
    ::SetCapture(m_hWnd);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (m_nAutoRepeatDelay > 0) {
        // The timer starts before the first command is sent. The parent handles that command
        // inside the call, and if the press is cancelled meanwhile, EndPress finds the timer and
        // kills it.
        SetTimer(kOutlookScrollRepeatTimer, static_cast<UINT>(m_nAutoRepeatDelay), nullptr);
        SendCommand();
    }
}

void CQXVPOutlookSrcrollButton::OnMouseMove(UINT, CPoint point) {
    const BOOL bInside = IsPointInside(point);
    if (bInside && !m_bPushed && !m_bHot) {
        // Without the capture, only the pointer leaving the window tells it to cool down.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    SetHot(bInside);
}

void CQXVPOutlookSrcrollButton::OnMouseLeave() {
    // While the button is pushed, OnMouseMove follows the pointer through the capture instead.
    if (!m_bPushed)
        SetHot(FALSE);
}

void CQXVPOutlookSrcrollButton::OnLButtonUp(UINT, CPoint point) {
    // A release whose press began elsewhere is ignored.
    if (!m_bPushed)
        return;
    EndPress();
    SetHot(IsPointInside(point));
}

void CQXVPOutlookSrcrollButton::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kOutlookScrollRepeatTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Dragging off the button pauses the commands without stopping the timer, so they resume when
    // the pointer returns.
    if (IsPressed() && IsWindowEnabled())
        SendCommand();
}

void CQXVPOutlookSrcrollButton::SendCommand() {
    // Sent in the form of a standard button click: the id in the low word, BN_CLICKED in the high
    // word and the window in lParam. The call returns after the parent has handled it.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CQXVPOutlookSrcrollButton::EndPress() {
    m_bPushed = FALSE;
    KillTimer(kOutlookScrollRepeatTimer);
    // The capture may have passed to another window by now, and that one must keep it.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQXVPOutlookSrcrollButton::OnCancelMode() {
    CWnd::OnCancelMode();
    // A cancel can arrive in the middle of a press, for example when a dialog opens. Without this
    // the button would stay pushed and its timer would go on.
    if (m_bPushed)
        EndPress();
    SetHot(FALSE);
}
