#pragma once
// CQXVPDateTimeCtrl: an owner-drawn button that shows and edits one date and time as a row of
// parts (check box, day, month, year, hour, minute, AM/PM; day, month and year in the user's
// order), with an optional drop-down button that opens a month calendar under the control and an
// optional spin button at the right end. The user edits the current part with digits, letters
// (month names, AM/PM), the arrow keys, Home and End and the spin button; Left and Right, Tab and
// Shift+Tab (where no dialog takes Tab for itself) and clicks move between parts. Every change by the user
// reaches the parent as WM_COMMAND with the control's id and code 0. A typed day, month, hour or minute out
// of range is refused and the value stays as it was.
//
// Sources: DateTimeCtrl.cpp (state, options, value, layout), DateTimeCtrlPaint.cpp (drawing),
// DateTimeCtrlInput.cpp (keys, mouse, spin, focus, the calendar). User-interface thread only.

#include "platform/afx/Button.h"
#include "platform/base/OleDateTime.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "ui/controls/SpinButtonCtrl.h"

class CCalendarPopup;
class CFont;

class CQXVPDateTimeCtrl : public CButton {
    DECLARE_DYNAMIC(CQXVPDateTimeCtrl)
public:
    // Option bits of SetState.
    static constexpr UINT DTM_SPIN = 0x01;
    static constexpr UINT DTM_DATE = 0x02;
    static constexpr UINT DTM_TIME = 0x04;
    static constexpr UINT DTM_CHECKBOX = 0x08;
    static constexpr UINT DTM_DROPCALENDAR = 0x10;
    static constexpr UINT DTM_TIME24H = 0x20;
    static constexpr UINT DTM_CHECKED = 0x40;
    static constexpr UINT DTM_TIME24HBYLOCALE = 0x80;
    // The month shown as its abbreviated name, its full name or its number.
    enum MonthFormat { MonthAbbreviated = 0, MonthFull = 1, MonthNumber = 2 };
    static constexpr int kMaxParts = 7;
    static constexpr UINT kSpinId = 1;

    CQXVPDateTimeCtrl();
    ~CQXVPDateTimeCtrl() override;

    // Sets the switches whose bits are in dwMask to those in dwFlags; when neither date nor time
    // is asked for, both are shown. Lays the control out again when it has a window.
    void SetState(DWORD dwFlags, DWORD dwMask);
    DWORD GetState() const;
    // Builds the parts and lays them out over the client area, then redraws.
    void AdjustControl();

    // The value; 0.0 unchecks a control with a check box, anything else checks it.
    void SetDate(DATE date);
    // 0.0 while unchecked; else the value as shown: today when no date part is shown, 00:00 when no
    // time part is, seconds always 0.
    DATE GetDate() const;
    void SetMinDate(const COleDateTime& date);
    void SetMaxDate(const COleDateTime& date);
    const COleDateTime& GetMinDate() const { return m_MinDate; }
    const COleDateTime& GetMaxDate() const { return m_MaxDate; }

    void SetMonthFormat(int nFormat);
    int GetMonthFormat() const { return m_monthFormat; }
    // Two typed digits make a year within the hundred years ending with nLastYear; without
    // two-digit entry the year takes four digits.
    void SetTwoDigitYearEntry(BOOL bTwoDigit, int nLastYear = 2090);
    void SetAutoResize(BOOL bAutoResize);
    void SetTextColor(COLORREF color, BOOL bRedraw = TRUE);
    void SetBackgroundColor(COLORREF color, BOOL bRedraw = TRUE);

    BOOL IsChecked() const { return m_bChecked; }
    // The kind of the current part (QXVDateTimePart), and the kinds shown, in order.
    int GetCurrentPart() const { return m_CurrPartType; }
    int GetPartCount() const { return m_iPartsNumber; }
    int GetPartType(int iPart) const { return m_arPartsOrder[iPart]; }
    CRect GetPartRect(int iPart) const { return m_arPartRects[iPart]; }
    // The text of a part as drawn.
    CString GetPartText(int iPart) const;
    CRect GetDropButtonRect() const { return m_rectDropButton; }
    BOOL IsDropButtonPressed() const { return m_bDropButtonIsPressed; }
    CCalendarPopup* GetCalendarPopup() const { return m_pPopup; }
    CQXVPSpinButtonCtrl& GetSpin() { return m_wndSpin; }

    // Redraws the part (its index in the row), or all of the text area for -1.
    virtual void RedrawPart(int iPart);
    // Opens the calendar under the control, or closes it when it is open.
    virtual void OnShowCalendarPopup();
    // After every change by the user: WM_COMMAND to the parent with the id and code 0.
    virtual void OnDateChanged();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // The calendar popup tells the control it is gone.
    void OnCalendarClosed();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    UINT OnGetDlgCode();
    void OnEnable(BOOL bEnable);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);

    // Paints the rectangle of the client area (all of it for null) at once.
    void Redraw(const CRect* pRect = nullptr);
    // Makes the spin button and lays the control out, once it has a window.
    void InitControl();
    // Reads the locale's order, separators and designators, then builds the row of parts.
    void BuildPartsForm();
    // Places the parts, the check box, the buttons and the spin over the client area.
    void LayOutParts();
    // The widest text the part can show, in the font at the DC.
    int PartWidth(CDC& dc, int nPartType) const;
    CString FormatPart(int nPartType) const;
    CFont* GetFont() const;
    BOOL Uses24HourClock() const;

    // Takes the value when it lies within the limits and differs: redraws and tells the parent.
    BOOL TakeUserValue(const COleDateTime& value);
    void StepCurrentPart(int nDelta);
    void SelectPart(int iPart);
    void ToggleCheck();
    void PushDigit(int nDigit);
    void ChooseByLetter(wchar_t ch);
    // The part under the point, or the next one to its right within the text area; -1 when none.
    int PartAt(CPoint point) const;
    void UpdateSpin();

    BOOL m_bCheckBoxIsVisible = TRUE;
    BOOL m_bDropButtonIsVisible = TRUE;
    BOOL m_bShowDate = TRUE;
    BOOL m_bShowTime = TRUE;
    BOOL m_bSpinButton = TRUE;
    BOOL m_bAutoResize = TRUE;
    BOOL m_b2DigitsInYear = TRUE;
    int m_iYearPos = 2090;
    short m_monthFormat = MonthAbbreviated;
    COleDateTime m_Date;
    COleDateTime m_MinDate;
    COleDateTime m_MaxDate;
    int m_arPartsOrder[kMaxParts] = {};
    int m_iPartsNumber = 0;
    CRect m_arPartRects[kMaxParts];
    int m_iPartNum = 0;
    int m_CurrPartType = 0;
    BOOL m_bChecked = TRUE;
    BOOL m_b24HoursFormat = FALSE;
    BOOL m_bIsLocaleTimeFormat = FALSE;
    CString m_strDateSeparator;
    CString m_strTimeSeparator;
    CString m_strAM;
    CString m_strPM;
    BOOL m_bHasFocus = FALSE;
    int m_iPrevDigit = -1;
    int m_iYearDigits = 0;
    CRect m_rectText;
    CRect m_rectCheck;
    CRect m_rectDropButton;
    BOOL m_bDropButtonIsPressed = FALSE;
    CCalendarPopup* m_pPopup = nullptr;
    CQXVPSpinButtonCtrl m_wndSpin;
    COLORREF m_colorText = static_cast<COLORREF>(-1);
    COLORREF m_colorBackground = static_cast<COLORREF>(-1);
    HFONT m_hFont = nullptr;
    // Whether the window was made by Create rather than taken over, and whether it is set up.
    BOOL m_bCreatedByCode = FALSE;
    BOOL m_bIsInitialized = FALSE;

    DECLARE_MESSAGE_MAP()
};
