#include "ui/controls/ColorDialogScreenWnd.h"

#include "platform/afx/AfxWin.h"
#include "ui/controls/ColorDialog.h"

BEGIN_MESSAGE_MAP(CScreenWnd, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CScreenWnd::Create(CQXVPColorDialog* pColorDlg, HCURSOR hCursor) {
    m_pColorDlg = pColorDlg;
    const CString strClass =
        AfxRegisterWndClass(CS_SAVEBITS, hCursor, ::GetSysColorBrush(COLOR_BTNFACE), nullptr);
    CRect rectScreen;
    ::GetWindowRect(::GetDesktopWindow(), rectScreen);
    return CreateEx(0, strClass, L"", WS_POPUP | WS_VISIBLE, rectScreen, nullptr, 0);
}

void CScreenWnd::PassOn(UINT message, UINT nFlags, CPoint point) {
    ::MapWindowPoints(m_hWnd, m_pColorDlg->GetSafeHwnd(), &point, 1);
    m_pColorDlg->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CScreenWnd::OnMouseMove(UINT nFlags, CPoint point) {
    PassOn(WM_MOUSEMOVE, nFlags, point);
}

void CScreenWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    PassOn(WM_LBUTTONDOWN, nFlags, point);
}

BOOL CScreenWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}
