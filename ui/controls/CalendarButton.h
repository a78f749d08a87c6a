#pragma once
// CQXVPCalendarButton: one cell of the calendar bar: a day, drawn as its day number, checked while
// the day is selected, grey outside the month shown, framed when it is today. The title row's
// "Today" and navigation buttons, the weekday names and the week numbers derive from it; each
// carries the date it stands for.

#include "platform/base/OleDateTime.h"
#include "ui/toolbars/ToolbarButton.h"

class CQXVPCalendarBar;

class CQXVPCalendarButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CQXVPCalendarButton)
public:
    QXVButtonFacts GetButtonFacts() const override;

    CQXVPCalendarButton();

    // Takes the date and the text that shows it.
    virtual void SetDate(const COleDateTime& date);
    const COleDateTime& GetDate() const { return m_Calendar; }
    // A text colour of the button's own (-1: the look's colour for calendar buttons).
    virtual COLORREF GetOwnTextColor() const { return static_cast<COLORREF>(-1); }
    // Whether the date lies in the month the bar shows (always for buttons that are not days).
    virtual BOOL IsInCurrentMonth() const;

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;

    COleDateTime m_Calendar;
    CQXVPCalendarBar* m_pParentBar = nullptr;

protected:
    // Whether the button is today's cell, marked with a frame.
    virtual BOOL IsTodayCell() const;
};
