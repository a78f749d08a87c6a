/*
 * Turns presses on a small child window into BN_CLICKED commands for its parent. A press captures
 * the mouse and may start a repeat timer; both a release and a cancelled mode go through EndPress,
 * which undoes the two. Painting takes its look from the pushed flag and the enabled state.
 */
#include "ui/docking/TabButton.h"

#include "platform/afx/PaintDC.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

BEGIN_MESSAGE_MAP(CQXVTabButton, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CQXVTabButton::Create(CQXVPBaseTabWnd* pTabWnd, UINT nID) {
    m_pTabWnd = pTabWnd;
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pTabWnd, nID);
}

void CQXVTabButton::SetStdImage(int nGlyph, int nDisabledGlyph, int nState) {
    m_nGlyph = nGlyph;
    m_nDisabledGlyph = nDisabledGlyph;
    m_nState = nState;
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Claims the background as erased: OnPaint has the look paint the face, and erasing first would
// only add flicker.
BOOL CQXVTabButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CQXVTabButton::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    CQXVPVisualManager* pLook = VisualManagerInstance();
    pLook->OnEraseTabsButton(&dc, rect, nullptr, m_pTabWnd);
    const BOOL bEnabled = IsWindowEnabled();
    const UINT uiState = (m_bPushed ? ODS_SELECTED : 0) | (bEnabled ? 0 : ODS_DISABLED);
    pLook->OnDrawTabsButtonBorder(&dc, rect, nullptr, uiState, m_pTabWnd);
    CQXVPGlyphImages::Draw(&dc, bEnabled ? m_nGlyph : m_nDisabledGlyph, rect, m_nState);
}

namespace {
constexpr UINT_PTR kAutoRepeatTimer = 1;
} // namespace

void CQXVTabButton::OnLButtonDown(UINT, CPoint) {
    m_bPushed = TRUE;
    ::SetCapture(m_hWnd);
    if (m_nAutoRepeatDelay > 0)
        SetTimer(kAutoRepeatTimer, static_cast<UINT>(m_nAutoRepeatDelay), nullptr);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQXVTabButton::OnLButtonUp(UINT, CPoint point) {
    if (!m_bPushed)
        return;
    // The press ends before the command goes out, so its handler finds the mouse released and the
    // timer stopped. Nothing touches the button after SendCommand.
    EndPress();
    CRect rect;
    GetClientRect(rect);
    if (rect.PtInRect(point))
        SendCommand();
}

void CQXVTabButton::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAutoRepeatTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    // WM_TIMER carries no pointer position, so it is read from the system in screen coordinates.
    ScreenToClient(&point);
    CRect rect;
    GetClientRect(rect);
    // Off the button the timer keeps running but sends nothing, so repeats resume when the pointer
    // returns. With a delay of 100, a hold of 250 ms sends two repeats, and the release over the
    // button a third command.
    if (m_bPushed && rect.PtInRect(point) && IsWindowEnabled())
        SendCommand();
}

void CQXVTabButton::SendCommand() {
    if (GetParent() != nullptr)
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CQXVTabButton::EndPress() {
    m_bPushed = FALSE;
    KillTimer(kAutoRepeatTimer);
    ::ReleaseCapture();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQXVTabButton::OnCancelMode() {
    CWnd::OnCancelMode();
    if (m_bPushed)
        EndPress();
}
