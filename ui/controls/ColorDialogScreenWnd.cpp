/*
 * Covers the desktop with a picture of itself and relays mouse moves and left presses to the
 * colour dialog. Create has to copy the screen before the window exists, since the window would
 * otherwise be in the picture; OnPaint then draws from that copy.
 */
#include "ui/controls/ColorDialogScreenWnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/PaintDC.h"
#include "ui/controls/ColorDialog.h"

BEGIN_MESSAGE_MAP(CScreenWnd, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CScreenWnd::Create(CQXVPColorDialog* pColorDlg, HCURSOR hCursor) {
    m_pColorDlg = pColorDlg;
    const CString strClass =
        AfxRegisterWndClass(CS_SAVEBITS, hCursor, ::GetSysColorBrush(COLOR_BTNFACE), nullptr);
    CRect rectScreen;
    ::GetWindowRect(::GetDesktopWindow(), rectScreen);
    CDC* pScreenDC = CDC::FromHandle(::GetDC(nullptr));
    CDC dcMem;
    // If the copy cannot be made, the window is still created and OnPaint draws nothing.
    if (dcMem.CreateCompatibleDC(pScreenDC) &&
        m_bmpScreen.CreateCompatibleBitmap(pScreenDC, rectScreen.Width(), rectScreen.Height())) {
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreen);
        dcMem.BitBlt(0, 0, rectScreen.Width(), rectScreen.Height(), pScreenDC, rectScreen.left,
                     rectScreen.top, SRCCOPY);
        dcMem.SelectObject(pOld);
    }
    ::ReleaseDC(nullptr, pScreenDC->GetSafeHdc());
    return CreateEx(0, strClass, L"", WS_POPUP | WS_VISIBLE, rectScreen, nullptr, 0);
}

void CScreenWnd::PassOn(UINT message, UINT nFlags, CPoint point) {
    ::MapWindowPoints(m_hWnd, m_pColorDlg->GetSafeHwnd(), &point, 1);
    // Left of or above the dialog the coordinates are negative: screen x 100 with the client
    // origin at 500 gives -400, so the receiver must read the words as signed.
    m_pColorDlg->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CScreenWnd::OnMouseMove(UINT nFlags, CPoint point) {
    PassOn(WM_MOUSEMOVE, nFlags, point);
}

void CScreenWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    PassOn(WM_LBUTTONDOWN, nFlags, point);
}

BOOL CScreenWnd::OnEraseBkgnd(CDC*) {
    // The picture covers the client area, so erasing first would only flash the class brush.
    return TRUE;
}

void CScreenWnd::OnPaint() {
    // Constructed before the early return because it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_bmpScreen.GetSafeHandle() == nullptr)
        return;
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreen);
    CRect rectClient;
    GetClientRect(rectClient);
    dc.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
}
