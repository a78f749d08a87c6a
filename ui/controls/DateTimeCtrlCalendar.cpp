// CQXVPDateTimeCtrl: the calendar it drops under itself.

#include "platform/afx/AfxWin.h"
#include "ui/controls/CalendarPopup.h"
#include "ui/controls/DateTimeCtrl.h"

void CQXVPDateTimeCtrl::OnShowCalendarPopup() {
    if (m_pPopup != nullptr) {
        m_pPopup->SendMessage(WM_CLOSE);
        return;
    }
    auto* pPopup = new CCalendarPopup(m_Date, static_cast<UINT>(-1), this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // A popup that fails to come up has gone with its window.
    if (!pPopup->Create(this, rectWindow.left, rectWindow.bottom, nullptr, TRUE))
        return;
    m_pPopup = pPopup;
    ::SetFocus(pPopup->GetCalendarBar().GetSafeHwnd());
}

void CQXVPDateTimeCtrl::OnCalendarClosed() {
    m_pPopup = nullptr;
    m_bDropButtonIsPressed = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::SetFocus(m_hWnd);
    Redraw(&m_rectDropButton);
}

void CQXVPDateTimeCtrl::OnDestroy() {
    if (m_pPopup != nullptr)
        m_pPopup->SendMessage(WM_CLOSE);
    CButton::OnDestroy();
}
