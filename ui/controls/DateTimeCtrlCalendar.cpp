// CQXVPDateTimeCtrl: the calendar it drops under itself.

#include "platform/afx/AfxWin.h"
#include "ui/controls/DateTimeCtrl.h"

void CQXVPDateTimeCtrl::OnShowCalendarPopup() {}

void CQXVPDateTimeCtrl::OnCalendarClosed() {
    m_pPopup = nullptr;
    m_bDropButtonIsPressed = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::SetFocus(m_hWnd);
    Redraw(&m_rectDropButton);
}

void CQXVPDateTimeCtrl::OnDestroy() {
    CButton::OnDestroy();
}
