#include "ui/controls/CalendarPopup.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/BarStyles.h"

BEGIN_MESSAGE_MAP(CCalendarPopup, CQXVPPopupMenu)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
constexpr UINT kCalendarBarId = 1;
// A visible child with a gripper and a bottom border, aligned at the top, with fly-by prompts and
// tooltips, hidden while in place.
constexpr DWORD kCalendarBarStyle = 0x50402838;
constexpr DWORD kCalendarBarTooltips = 0x0010;
} // namespace

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT uiCommandID, CQXVPDateTimeCtrl* pPicker)
    : m_wndCalendarBar(date, uiCommandID, pPicker) {}

CCalendarPopup::~CCalendarPopup() {
    if (m_wndCalendarBar.GetSafeHwnd() != nullptr)
        m_wndCalendarBar.DestroyWindow();
}

int CCalendarPopup::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The frame alone: the popup holds the calendar in place of a menu's items.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndCalendarBar.SetState(CQXVPCalendarBar::CBR_NAVIGATION_BUTTONS, 0xFF);
    if (!m_wndCalendarBar.Create(this, kCalendarBarStyle, kCalendarBarId, FALSE))
        return -1;
    m_wndCalendarBar.SetOwner(m_pWndParent);
    m_wndCalendarBar.SetBarStyle(m_wndCalendarBar.GetBarStyle() | kCalendarBarTooltips);
    if (ActivatePopupMenu(GetTopLevelFrame(), this))
        RecalcLayout();
    return 0;
}
