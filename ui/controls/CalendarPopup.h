#pragma once
// CCalendarPopup: the popup a date-time picker drops under itself: one calendar bar on the
// picker's date, with the title buttons and single selection. A chosen day, Enter or "Today" give
// the picker its date and close the popup; Escape and a click outside it close it without one.
// The popup deletes itself when its window goes.

#include "ui/controls/CalendarBar.h"
#include "ui/toolbars/PopupMenu.h"

class CCalendarPopup : public CQXVPPopupMenu {
public:
    // uiCommandID -1 for none; pPicker the picker that drops the popup.
    CCalendarPopup(const COleDateTime& date, UINT uiCommandID, CQXVPDateTimeCtrl* pPicker);
    ~CCalendarPopup() override;

    CQXVPPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    CQXVPCalendarBar& GetCalendarBar() { return m_wndCalendarBar; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    CQXVPCalendarBar m_wndCalendarBar;

    DECLARE_MESSAGE_MAP()
};
