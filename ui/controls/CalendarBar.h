#pragma once
// CQXVPCalendarBar: a month calendar made of toolbar buttons: a title row (the "Today" button, the
// previous year and month, the month's name, the next month and year, the year), the weekday
// names, six weeks of days and, optionally, a column of week numbers. Inside a popup it serves a
// date-time picker: a chosen day goes to the picker and the popup closes. Standing alone (made by
// code or as a control) it keeps a selection of days of the month shown, several at once where
// allowed (Ctrl toggles a day, Shift extends), and announces every change of it to its owner with
// the registered message "QXVM_CALENDAR_ON_SELCHANGED".
//
// Sources: CalendarBar.cpp (state, dates, selection, clicks, keys), CalendarBarLayout.cpp (sizes
// and places of the buttons), CalendarBarPaint.cpp (title and week column). User-interface
// thread only.

#include "platform/base/OleDateTime.h"
#include "ui/toolbars/PopupMenuBar.h"

#include <vector>

class CQXVPCalendarButton;
class CQXVPDateTimeCtrl;

class CQXVPCalendarBar : public CQXVPPopupMenuBar {
    DECLARE_SERIAL(CQXVPCalendarBar)
public:
    // The looks draw a calendar as one kind of bar, none of a menu's facts.
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPBaseToolBar::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::CalendarBar;
        return facts;
    }

    // Option bits of SetState.
    static constexpr UINT CBR_WEEKDAYSEL = 0x01;
    static constexpr UINT CBR_WEEKNUMBER = 0x02;
    static constexpr UINT CBR_MULTISELECTION = 0x04;
    static constexpr UINT CBR_NAVIGATION_BUTTONS = 0x10;
    // Sunday, the only first day of the week the bar lays out.
    static constexpr int kFirstDayOfWeek = 1;
    static constexpr int kDays = 42;
    static constexpr UINT_PTR kAutoRepeatTimer = 1;

    // A stand-alone bar on today.
    CQXVPCalendarBar();
    // The bar of a popup, for the date; pPicker is the picker that dropped it (null for none).
    CQXVPCalendarBar(const COleDateTime& date, UINT uiCommandID, CQXVPDateTimeCtrl* pPicker);
    // A stand-alone copy of another bar's month.
    CQXVPCalendarBar(const CQXVPCalendarBar& src, UINT uiCommandID, BOOL bIsMultipleSelection);
    ~CQXVPCalendarBar() override;

    using CQXVPPopupMenuBar::Create;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bIsMultipleSelection);
    // The bar as a visible child control of the parent at the rectangle, its cells fitted to it.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID,
                               BOOL bIsMultipleSelection = FALSE);
    // A stand-alone bar's selection changed: with exactly one day selected the date becomes it;
    // the owner hears of it.
    virtual void OnSelectionChanged();
    // Makes the buttons anew for the option bits, then shows the bar's month.
    virtual void RebuildButtons();

    // Shows the month of the date: every button takes its date anew.
    void SetDate(const COleDateTime& date);
    // The bar's date: its month is the month shown.
    const COleDateTime& GetDate() const { return m_Calendar; }
    // The last day chosen.
    const COleDateTime& GetSelectedDate() const { return m_dateSelected; }
    // The selected days of the month shown, ascending.
    const std::vector<int>& GetSelectedDays() const { return m_lstSelectedDays; }
    // Selects the date, extending the selection with bShift, toggling the day with bCtrl (both only
    // where several days may be selected).
    void SelectDate(const COleDateTime& date, BOOL bCtrl = FALSE, BOOL bShift = FALSE);
    void SetState(UINT nFlags, UINT nMask);
    UINT GetState() const { return m_nStyleFlags; }
    BOOL IsStandAlone() const { return m_bIsStandAlone; }
    CQXVPDateTimeCtrl* GetPicker() const { return m_pParentBtn; }
    UINT GetCommandID() const { return m_uiCommandID; }

    // The buttons by role, null when the bar has none of that role.
    CQXVPCalendarButton* GetDayButton(int iCell) const;
    CQXVPCalendarButton* GetWeekdayButton(int iColumn) const;
    CQXVPCalendarButton* GetWeekNumButton(int iRow) const;
    // The navigation button of the step (CCalendarNavigateButton::Step), or the "Today" button for -1.
    CQXVPCalendarButton* GetTitleButton(int nStep) const;
    int GetTitleHeight() const { return m_nTitleHeight; }
    CSize GetCellSize() const { return m_sizeBox; }

    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLocations() override;
    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL TakesArchivedTextLabels() const override { return FALSE; }
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // A bar with a command (not 0, not -1) asks its owner whether the command is enabled, and its
    // days follow the answer.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL IsCommandEnabled() const { return m_bIsEnabled; }
    // Whether the navigation buttons show their tooltips.
    void EnableTooltips(BOOL bEnable) { m_bTooltips = bEnable; }

    // The week column's text colours, as the look last gave them.
    COLORREF m_clrWeekText = static_cast<COLORREF>(-1);
    COLORREF m_clrWeekTextDisabled = static_cast<COLORREF>(-1);

protected:
    void OnAfterBackground(CDC* pDC) override;
    BOOL HandleKey(UINT nChar);
    // Shows the date's month when it lies outside it, then selects it.
    void MoveSelection(const COleDateTime& date, BOOL bShift);
    // Adds the days of the month shown that lie in the column (weekday) or the row (week) of the
    // button; without Shift a day already selected is removed instead.
    void SelectDaysOf(const CQXVPCalendarButton& button, BOOL bWeek, BOOL bCtrl, BOOL bShift);
    // Marks the selected days checked and repaints each cell that changed.
    void UpdateDayStates();
    void ClosePopup();
    // The picker takes the date and the popup closes; nothing of the bar is touched afterwards.
    void GiveDateToPicker(const COleDateTime& date);
    // Cell size from the client area, for a bar made as a control.
    void FitCellsToClient();
    int GetWeekColumnWidth() const;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    std::vector<int> m_lstSelectedDays;
    COleDateTime m_Calendar;
    COleDateTime m_dateSelected;
    UINT m_uiCommandID = 0;
    BOOL m_bIsEnabled = TRUE;
    BOOL m_bIsStandAlone = TRUE;
    CQXVPDateTimeCtrl* m_pParentBtn = nullptr;
    int m_nVertMargin = 4;
    int m_nHorzMargin = 4;
    int m_nHorzOffset = 0;
    COLORREF m_clrCaptionText = static_cast<COLORREF>(-1);
    BOOL m_bTooltips = TRUE;
    UINT_PTR m_uiTimerID = 0;
    int m_nTimerDelay = 500;
    CQXVPCalendarButton* m_pRepeatButton = nullptr;
    CSize m_sizeBox{0, 0};
    CSize m_sizeBoxMin{0, 0};
    int m_nTitleHeight = 0;
    int m_nFirstDayOfWeek = kFirstDayOfWeek;
    UINT m_nStyleFlags = 0x1B;
    BOOL m_bIsControl = FALSE;

    DECLARE_MESSAGE_MAP()
};
