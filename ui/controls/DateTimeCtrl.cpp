// CQXVPDateTimeCtrl: its switches, its value and limits, and the row of parts laid over the client
// area.

#include "ui/controls/DateTimeCtrl.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/kernel/Locale.h"
#include "ui/controls/CalendarNames.h"
#include "ui/controls/DateTimeMath.h"

#include <algorithm>

// Keeps one date and time plus a set of display switches, and turns them into a row of typed parts
// with a rectangle for each. A switch that alters what is shown goes through AdjustControl, which
// builds the row from the user's locale, lays it out, updates the spin button and repaints. A new
// window size or font repeats only the layout. Part text is formatted from m_Date on request, so a
// new value needs a repaint but no new layout. Switches set before the window exists are kept and
// take effect when InitControl runs.
IMPLEMENT_DYNAMIC(CQXVPDateTimeCtrl, CButton)

BEGIN_MESSAGE_MAP(CQXVPDateTimeCtrl, CButton)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SETCURSOR()
ON_WM_GETDLGCODE()
ON_WM_ENABLE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETFONT, &CQXVPDateTimeCtrl::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CQXVPDateTimeCtrl::OnGetFont)
END_MESSAGE_MAP()

namespace {

// Also the room set aside for the spin button when the control sizes itself to its parts.
constexpr int kDropButtonWidth = 17;
constexpr int kSpinWidth = 15;
// How much further left the drop-down button sits while the spin button is shown.
constexpr int kDropButtonSpinShift = 14;
constexpr int kCheckBoxSize = 13;
constexpr int kTextInset = 2;

// The buffer starts zeroed, so an item that cannot be read comes back as an empty string.
CString LocaleItem(LCTYPE item) {
    wchar_t text[80] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, 80);
    return CString(text);
}

// The first and last moments an OLE date can hold; they stand for having no limit.
const COleDateTime kLowest(100, 1, 1, 0, 0, 0);
const COleDateTime kHighest(9999, 12, 31, 23, 59, 59);

// The status is tested first because comparing an invalid date tells nothing about its place in
// the range.
BOOL WithinCalendar(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid && date >= kLowest && date <= kHighest;
}

} // namespace

// The limits start at their widest, so until a caller narrows them they hold back no date in the
// calendar.
CQXVPDateTimeCtrl::CQXVPDateTimeCtrl()
    : m_Date(COleDateTime::GetCurrentTime()), m_MinDate(kLowest), m_MaxDate(kHighest) {}

CQXVPDateTimeCtrl::~CQXVPDateTimeCtrl() = default;

// ---- Creation ----

BOOL CQXVPDateTimeCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    // The button types are numbers within a mask, not separate flags, so the old type is cleared
    // before owner drawing is put in.
    cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    // PreSubclassWindow reads this to tell a window created here, whose style is already right,
    // from one made by a dialog template.
    m_bCreatedByCode = TRUE;
    return CButton::PreCreateWindow(cs);
}

void CQXVPDateTimeCtrl::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // The platform's button window is taken over once it exists, whether made by Create or by a
    // dialog template; one from a template also gets a thin border.
    if (!m_bCreatedByCode)
        ::SetWindowLongW(m_hWnd, GWL_STYLE,
                         static_cast<LONG>((GetStyle() & ~BS_TYPEMASK) | BS_OWNERDRAW | WS_BORDER));
    InitControl();
}

void CQXVPDateTimeCtrl::InitControl() {
    // An empty rectangle is enough here, as LayOutParts places the spin. If the spin cannot be
    // made, m_bIsInitialized stays false and later size and font messages skip the layout.
    CRect rectSpin;
    if (!m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, rectSpin, this, kSpinId))
        return;
    // The spin only reports its arrows: the control steps its own value and keeps the spin still.
    m_wndSpin.SetRange(-1, 1);
    // Zero is the middle of the range, which leaves a step free in both directions.
    m_wndSpin.SetPos(0);
    // OnSize and OnSetFont test this, so messages that arrive before the spin exists do not start
    // a layout. It is set before AdjustControl because a resize there comes back through OnSize.
    m_bIsInitialized = TRUE;
    AdjustControl();
}

// ---- Switches ----

void CQXVPDateTimeCtrl::SetState(DWORD dwFlags, DWORD dwMask) {
    // Bits outside dwMask leave their switch alone. With the mask DTM_SPIN | DTM_CHECKED and the
    // flags DTM_SPIN, the spin is shown, the check is cleared and the drop-down button stays as it
    // was.
    const auto take = [&](UINT bit, BOOL& bSwitch) {
        if ((dwMask & bit) != 0)
            bSwitch = (dwFlags & bit) != 0;
    };
    take(DTM_SPIN, m_bSpinButton);
    take(DTM_DATE, m_bShowDate);
    take(DTM_TIME, m_bShowTime);
    take(DTM_CHECKBOX, m_bCheckBoxIsVisible);
    take(DTM_DROPCALENDAR, m_bDropButtonIsVisible);
    take(DTM_TIME24H, m_b24HoursFormat);
    take(DTM_CHECKED, m_bChecked);
    take(DTM_TIME24HBYLOCALE, m_bIsLocaleTimeFormat);
    // A control that shows nothing would be useless: without either part asked for, both show.
    if ((dwFlags & (DTM_DATE | DTM_TIME)) == 0)
        m_bShowDate = m_bShowTime = TRUE;
    if (GetSafeHwnd() != nullptr)
        AdjustControl();
}

// Gives the switches as stored: DTM_TIME24H is reported even while the locale's own clock format
// overrides it.
DWORD CQXVPDateTimeCtrl::GetState() const {
    DWORD dwState = 0;
    const auto put = [&](UINT bit, BOOL bSwitch) {
        if (bSwitch)
            dwState |= bit;
    };
    put(DTM_SPIN, m_bSpinButton);
    put(DTM_DATE, m_bShowDate);
    put(DTM_TIME, m_bShowTime);
    put(DTM_CHECKBOX, m_bCheckBoxIsVisible);
    put(DTM_DROPCALENDAR, m_bDropButtonIsVisible);
    put(DTM_TIME24H, m_b24HoursFormat);
    put(DTM_CHECKED, m_bChecked);
    put(DTM_TIME24HBYLOCALE, m_bIsLocaleTimeFormat);
    return dwState;
}

void CQXVPDateTimeCtrl::SetMonthFormat(int nFormat) {
    // Values outside the enumeration go to the nearest end: -1 becomes MonthAbbreviated and 7
    // becomes MonthNumber.
    m_monthFormat = static_cast<short>(std::clamp(nFormat, 0, 2));
    if (GetSafeHwnd() != nullptr)
        AdjustControl();
}

void CQXVPDateTimeCtrl::SetTwoDigitYearEntry(BOOL bTwoDigit, int nLastYear) {
    // Both values are read when a digit is typed, so nothing shown changes now and no redraw is
    // needed.
    m_b2DigitsInYear = bTwoDigit;
    m_iYearPos = nLastYear;
}

void CQXVPDateTimeCtrl::SetAutoResize(BOOL bAutoResize) {
    // Turning this on resizes the window at once through AdjustControl; turning it off leaves the
    // window at the size it has.
    m_bAutoResize = bAutoResize;
    if (GetSafeHwnd() != nullptr)
        AdjustControl();
}

void CQXVPDateTimeCtrl::SetTextColor(COLORREF color, BOOL bRedraw) {
    m_colorText = color;
    // Passing FALSE lets a caller change several settings and pay for a single repaint.
    if (bRedraw && GetSafeHwnd() != nullptr)
        Redraw();
}

void CQXVPDateTimeCtrl::SetBackgroundColor(COLORREF color, BOOL bRedraw) {
    m_colorBackground = color;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Redraw();
}

BOOL CQXVPDateTimeCtrl::Uses24HourClock() const {
    // The locale's setting wins over m_b24HoursFormat; the item is "1" for a 24-hour clock.
    if (m_bIsLocaleTimeFormat)
        return LocaleItem(LOCALE_ITIME) == L"1";
    return m_b24HoursFormat;
}

// ---- Value ----

void CQXVPDateTimeCtrl::SetDate(DATE date) {
    // Without a check box the check state is left alone, and 0.0 is then stored like any other
    // date.
    if (m_bCheckBoxIsVisible)
        m_bChecked = date != 0.0;
    // A value set by code is neither compared with the limits nor reported to the parent; both
    // belong to TakeUserValue, the path for changes by the user.
    m_Date = COleDateTime(date);
    m_Date.SetStatus(COleDateTime::valid);
    UpdateSpin();
    if (GetSafeHwnd() != nullptr)
        Redraw();
}

DATE CQXVPDateTimeCtrl::GetDate() const {
    if (!m_bChecked)
        return 0.0;
    // Only the day is taken from this value. The time comes from m_Date, so a control showing just
    // a time gives today's date with the time on display.
    const COleDateTime day = m_bShowDate ? m_Date : COleDateTime::GetCurrentTime();
    const int nHour = m_bShowTime ? m_Date.GetHour() : 0;
    const int nMinute = m_bShowTime ? m_Date.GetMinute() : 0;
    // Building the result from its fields drops the seconds: 14:37:52 comes back as 14:37:00, or
    // as 00:00:00 when no time is shown.
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), nHour, nMinute, 0).m_dt;
}

void CQXVPDateTimeCtrl::SetMinDate(const COleDateTime& date) {
    // A date outside the calendar, or an invalid one, lifts the limit. The current value is not
    // moved to fit a new limit.
    m_MinDate = WithinCalendar(date) ? date : kLowest;
}

void CQXVPDateTimeCtrl::SetMaxDate(const COleDateTime& date) {
    m_MaxDate = WithinCalendar(date) ? date : kHighest;
}

// Code 0 is BN_CLICKED, so a parent can handle a change as it would a button click. SendMessage
// waits for the handler, and callers store the new value first so that the handler can read it
// with GetDate.
void CQXVPDateTimeCtrl::OnDateChanged() {
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Parts ----

void CQXVPDateTimeCtrl::BuildPartsForm() {
    m_strDateSeparator = LocaleItem(LOCALE_SDATE);
    m_strTimeSeparator = LocaleItem(LOCALE_STIME);
    m_strAM = LocaleItem(LOCALE_S1159);
    // Upper case matters beyond looks: ChooseByLetter compares the first character with the typed
    // letter in upper case.
    m_strAM.MakeUpper();
    m_strPM = LocaleItem(LOCALE_S2359);
    m_strPM.MakeUpper();

    // The fullest row is the check box, three date parts and three time parts, which is exactly
    // kMaxParts. Another kind of part would need a larger array, as the adding below does not test
    // for room.
    m_iPartsNumber = 0;
    const auto add = [this](int nPart) { m_arPartsOrder[m_iPartsNumber++] = nPart; };
    if (m_bCheckBoxIsVisible)
        add(QXVPartCheckBox);
    if (m_bShowDate) {
        // "1" means day first and "2" year first. Month first covers "0" and also an item that
        // could not be read.
        const CString strOrder = LocaleItem(LOCALE_IDATE);
        if (strOrder == L"1") {
            add(QXVPartDay);
            add(QXVPartMonth);
            add(QXVPartYear);
        } else if (strOrder == L"2") {
            add(QXVPartYear);
            add(QXVPartMonth);
            add(QXVPartDay);
        } else {
            add(QXVPartMonth);
            add(QXVPartDay);
            add(QXVPartYear);
        }
    }
    if (m_bShowTime) {
        add(QXVPartHour);
        add(QXVPartMinute);
        if (!Uses24HourClock())
            add(QXVPartAmPm);
    }
    // The current part keeps its kind where the new row still has it.
    m_iPartNum = 0;
    // Hiding the check box moves the hour from index 4 to 3, for example, and this search follows
    // it. If the kind is gone, the first part becomes current.
    for (int i = 0; i < m_iPartsNumber; ++i) {
        if (m_arPartsOrder[i] == m_CurrPartType)
            m_iPartNum = i;
    }
    m_CurrPartType = m_iPartsNumber > 0 ? m_arPartsOrder[m_iPartNum] : 0;
}

// The check box has no text, so it falls to the default and gives an empty string.
CString CQXVPDateTimeCtrl::FormatPart(int nPartType) const {
    CString strText;
    switch (nPartType) {
    case QXVPartDay:
        strText.Format(L"%02d", m_Date.GetDay());
        break;
    case QXVPartMonth:
        if (m_monthFormat == MonthNumber)
            strText.Format(L"%02d", m_Date.GetMonth());
        else
            strText = m_monthFormat == MonthFull ? CQXVPCalendarNames::MonthName(m_Date.GetMonth())
                                                 : CQXVPCalendarNames::MonthAbbreviation(m_Date.GetMonth());
        break;
    case QXVPartYear:
        strText.Format(L"%04d", m_Date.GetYear());
        break;
    case QXVPartHour: {
        const int nHour = m_Date.GetHour();
        // The 12-hour clock has no zero: 0 and 12 both show as 12, and 13 shows as 01.
        strText.Format(L"%02d", Uses24HourClock() ? nHour : (nHour % 12 == 0 ? 12 : nHour % 12));
        break;
    }
    case QXVPartMinute:
        strText.Format(L"%02d", m_Date.GetMinute());
        break;
    case QXVPartAmPm:
        strText = m_Date.GetHour() < 12 ? m_strAM : m_strPM;
        break;
    default:
        break;
    }
    return strText;
}

// An index outside the row gives an empty string instead of reading past it.
CString CQXVPDateTimeCtrl::GetPartText(int iPart) const {
    return iPart >= 0 && iPart < m_iPartsNumber ? FormatPart(m_arPartsOrder[iPart]) : CString();
}

// Measures the widest text a part may show rather than its present text, so the parts keep their
// places as the value changes.
int CQXVPDateTimeCtrl::PartWidth(CDC& dc, int nPartType) const {
    int nDigit = 0;
    // Digits may differ in width in a proportional font, so the widest one stands for them all.
    for (wchar_t ch = L'0'; ch <= L'9'; ++ch)
        nDigit = std::max(nDigit, static_cast<int>(dc.GetTextExtent(CString(ch)).cx));
    switch (nPartType) {
    case QXVPartCheckBox:
        // The two extra pixels leave one free on each side of the box; LayOutParts puts the box at
        // x + 1.
        return kCheckBoxSize + 2;
    case QXVPartYear:
        return 4 * nDigit;
    case QXVPartMonth: {
        if (m_monthFormat == MonthNumber)
            return 2 * nDigit;
        int nWidest = 0;
        for (int nMonth = 1; nMonth <= 12; ++nMonth) {
            const CString& strName = m_monthFormat == MonthFull
                                         ? CQXVPCalendarNames::MonthName(nMonth)
                                         : CQXVPCalendarNames::MonthAbbreviation(nMonth);
            nWidest = std::max(nWidest, static_cast<int>(dc.GetTextExtent(strName).cx));
        }
        return nWidest;
    }
    case QXVPartAmPm:
        return std::max(dc.GetTextExtent(m_strAM).cx, dc.GetTextExtent(m_strPM).cx);
    default:
        return 2 * nDigit;
    }
}

// The default font stands in until WM_SETFONT brings one, so measuring has a font to work with
// from the start.
CFont* CQXVPDateTimeCtrl::GetFont() const {
    return CFont::FromHandle(m_hFont != nullptr ? m_hFont
                                                : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

void CQXVPDateTimeCtrl::AdjustControl() {
    if (GetSafeHwnd() == nullptr)
        return;
    // This goes first because the layout measures the part order, separators and AM/PM texts it
    // fills in.
    BuildPartsForm();
    LayOutParts();
    UpdateSpin();
    Redraw();
}

void CQXVPDateTimeCtrl::LayOutParts() {
    CClientDC dc(this);
    // Text extents depend on the selected font, so it must be in place before anything is
    // measured.
    CFont* pOldFont = dc.SelectObject(GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);

    // The widths first: the control may size itself to them.
    int nPartsWidth = 0;
    int arWidths[kMaxParts] = {};
    int arGaps[kMaxParts] = {};
    for (int i = 0; i < m_iPartsNumber; ++i) {
        arWidths[i] = PartWidth(dc, m_arPartsOrder[i]);
        nPartsWidth += arWidths[i];
        // A gap belongs between two parts, so the last part adds none and its entry stays 0.
        if (i + 1 < m_iPartsNumber) {
            // A separator needs a neighbour of the same group on both sides. Year to hour and
            // minute to AM/PM therefore get a space. The range tests rely on the date kinds, and
            // the hour and minute kinds, having neighbouring values.
            const BOOL bDate = m_arPartsOrder[i] >= QXVPartDay && m_arPartsOrder[i] <= QXVPartYear &&
                               m_arPartsOrder[i + 1] >= QXVPartDay && m_arPartsOrder[i + 1] <= QXVPartYear;
            const BOOL bTime = m_arPartsOrder[i] >= QXVPartHour && m_arPartsOrder[i] <= QXVPartMinute &&
                               m_arPartsOrder[i + 1] >= QXVPartHour && m_arPartsOrder[i + 1] <= QXVPartMinute;
            const CString strGap = bDate ? m_strDateSeparator : bTime ? m_strTimeSeparator : CString(L" ");
            arGaps[i] = dc.GetTextExtent(strGap).cx;
            nPartsWidth += arGaps[i];
        }
    }
    // The old font goes back before the DC is released, so the control's font is not left selected
    // in it.
    dc.SelectObject(pOldFont);

    // The calendar picks a day, so its button is shown only along with the date parts.
    const BOOL bDropButton = m_bDropButtonIsVisible && m_bShowDate;
    if (m_bAutoResize) {
        // Parts 120 pixels wide with both buttons give 120 + 17 + 17 + 2 = 156 pixels of client
        // width.
        const CSize sizeClient(nPartsWidth + (bDropButton ? kDropButtonWidth : 0) +
                                   (m_bSpinButton ? kDropButtonWidth : 0) + 2,
                               tm.tmHeight + 6);
        CRect rectWindow;
        CRect rectClient;
        GetWindowRect(rectWindow);
        GetClientRect(rectClient);
        // SetWindowPos takes the outer size, so the border's share, window less client, is added.
        const CSize sizeWindow = sizeClient + (rectWindow.Size() - rectClient.Size());
        // Resizing sends WM_SIZE, and OnSize calls this method again. The comparison ends that
        // recursion once the window has the wanted size.
        if (sizeWindow != rectWindow.Size())
            SetWindowPos(nullptr, 0, 0, sizeWindow.cx, sizeWindow.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CRect rectClient;
    // Read afresh, since the resize above may have changed the client area.
    GetClientRect(rectClient);
    m_rectText = rectClient;
    m_rectText.DeflateRect(0, kTextInset);
    int x = m_rectText.left + 1;
    // Empty rectangles contain no point, so a check box or drop-down button that is not shown
    // cannot be hit.
    m_rectCheck.SetRectEmpty();
    for (int i = 0; i < m_iPartsNumber; ++i) {
        m_arPartRects[i] = CRect(x, m_rectText.top, x + arWidths[i], m_rectText.bottom);
        if (m_arPartsOrder[i] == QXVPartCheckBox) {
            const int nTop = m_rectText.top + (m_rectText.Height() - kCheckBoxSize) / 2;
            m_rectCheck = CRect(x + 1, nTop, x + 1 + kCheckBoxSize, nTop + kCheckBoxSize);
        }
        x += arWidths[i] + arGaps[i];
    }

    m_rectDropButton.SetRectEmpty();
    if (bDropButton) {
        // With the client's right edge at 200 and the spin shown, the drop-down button spans 169
        // to 186 and the spin starts at 185, so their borders share one pixel column.
        const int nRight = rectClient.right - (m_bSpinButton ? kDropButtonSpinShift : 0);
        m_rectDropButton = CRect(nRight - kDropButtonWidth, rectClient.top, nRight, rectClient.bottom);
    }
    if (m_wndSpin.GetSafeHwnd() != nullptr) {
        m_wndSpin.SetWindowPos(nullptr, rectClient.right - kSpinWidth, rectClient.top, kSpinWidth,
                               rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        // SW_SHOWNA shows the spin without activating it. The window is kept while hidden, so the
        // switch can be turned back on at any time.
        m_wndSpin.ShowWindow(m_bSpinButton ? SW_SHOWNA : SW_HIDE);
    }
}

// The arrows work only while there is a checked value to step, so changes to the check and to the
// enabled state both come here.
void CQXVPDateTimeCtrl::UpdateSpin() {
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.EnableWindow(IsWindowEnabled() && m_bChecked);
}

void CQXVPDateTimeCtrl::OnSize(UINT nType, int cx, int cy) {
    CButton::OnSize(nType, cx, cy);
    // A new size moves the rectangles but not the order of the parts, so the row is not built
    // again.
    if (m_bIsInitialized) {
        LayOutParts();
        Redraw();
    }
}

void CQXVPDateTimeCtrl::OnEnable(BOOL bEnable) {
    CButton::OnEnable(bEnable);
    // The spin is a window with an enabled state of its own, which has to follow the control's.
    UpdateSpin();
    Redraw();
}

LRESULT CQXVPDateTimeCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
    // Only the handle is kept; by the rules of WM_SETFONT the sender owns the font and must keep
    // it alive while the control uses it.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (m_bIsInitialized)
        LayOutParts();
    // The low word of lParam is the sender's request for an immediate repaint.
    if (LOWORD(lParam) != 0)
        Redraw();
    return 0;
}

// Null means that no font was set, even though GetFont then supplies the default one.
LRESULT CQXVPDateTimeCtrl::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_hFont);
}
