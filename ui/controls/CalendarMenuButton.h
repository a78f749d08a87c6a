#pragma once
// CQXVPCalendarMenuButton: a menu button of a toolbar, the menu bar or a popup menu whose popup is
// a month calendar (CCalendarPopup) instead of a list of commands. The date belongs to the command:
// a date chosen in any calendar of the command shows in every button of it on every toolbar and
// in every open calendar bar of it, and the last date set for each command is kept class-wide
// for the whole run. A new button holds today, as the program's clock tells it.
//
// User-interface thread only.

#include "platform/base/OleDateTime.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <array>

class CQXVPCalendarMenuButton : public CQXVPToolbarMenuButton {
    DECLARE_SERIAL(CQXVPCalendarMenuButton)
public:
    CQXVPCalendarMenuButton();
    // A button of the command showing the image (-1: the command's) and the text.
    CQXVPCalendarMenuButton(UINT uiCmdID, LPCTSTR lpszText, int iImage = -1);
    ~CQXVPCalendarMenuButton() override;

    // After the menu button's form, the four settings; a loaded button takes the date of the other
    // buttons of its command (the last found), or keeps its own where there is none.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQXVPToolbarButton& src) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL IsPopupBorderJoined() const override { return TRUE; }

    // Keeps the date here and for the command and repaints the button; with bNotify the other
    // buttons of the command and its calendar bars show it too.
    virtual void SetDate(const COleDateTime& date, BOOL bNotify = TRUE);
    const COleDateTime& GetDate() const { return m_Calendar; }

    // The date last set for the command; invalid when none was.
    static COleDateTime GetCalendarByCmdID(UINT uiCmdID);
    // A date chosen for the command in a calendar: every button of the command takes it.
    static void SetCalendarByCmdID(UINT uiCmdID, const COleDateTime& date);

protected:
    CQXVPPopupMenu* CreatePopupMenu() override;

    COleDateTime m_Calendar;
    // Copied and stored with the button for the program's own use.
    std::array<int, 4> m_arSettings{-1, -1, -1, 0};
};
