/*
 * Lays out a month as toolbar buttons and turns clicks and keys on them into dates. RebuildButtons
 * makes the buttons for the option bits, and SetDate then hands each one its date, so a change of
 * month passes through SetDate. Clicks reach OnSendCommand and keys reach HandleKey; both go on to
 * SelectDate, which edits the list of selected days, marks the cells and calls OnSelectionChanged.
 * The list holds bare day numbers of the month in m_Calendar, in ascending order, and the searches
 * rely on both. A chosen day may close the popup and end the bar, so code that closes it returns
 * at once.
 */
#include "ui/controls/CalendarBar.h"

#include "platform/afx/AfxMsg.h"
#include "platform/afx/AfxWin.h"
#include "platform/base/Archive.h"
#include "platform/user/Keyboard.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarCCmdUI.h"
#include "ui/controls/CalendarMath.h"
#include "ui/controls/CalendarMenuButton.h"
#include "ui/controls/CalendarMonthButton.h"
#include "ui/controls/CalendarNames.h"
#include "ui/controls/CalendarNavigateButton.h"
#include "ui/controls/CalendarTodayButton.h"
#include "ui/controls/CalendarWeekButton.h"
#include "ui/controls/CalendarWeekNumButton.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/controls/PopupBarDismissal.h"
#include "ui/foundation/SerialSchemas.h"

#include <algorithm>

IMPLEMENT_SERIAL(CQXVPCalendarBar, CQXVPPopupMenuBar, QXVSerialSchemaOf("CQXVPCalendarBar"))

BEGIN_MESSAGE_MAP(CQXVPCalendarBar, CQXVPPopupMenuBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPCalendarBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCalendarImages = 17014;
// Milliseconds between automatic steps while a navigation button is held: the first wait is 500,
// each later one is 50 shorter, and after eight cuts the pace stays at 100.
constexpr int kFirstDelay = 500;
constexpr int kFastestDelay = 100;
constexpr int kDelayStep = 50;

COleDateTime Days(const COleDateTime& date, int nDays) {
    return date + COleDateTimeSpan(nDays, 0, 0, 0);
}

// The year counts too: December of one year and December of the next are different months.
BOOL SameMonth(const COleDateTime& a, const COleDateTime& b) {
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth();
}

// Windows gives the same number for the same string throughout a session, so an owner registers
// the string itself to recognise the message. The static asks for it once.
UINT SelChangedMessage() {
    static const UINT uiMessage = ::RegisterWindowMessageW(L"QXVM_CALENDAR_ON_SELCHANGED");
    return uiMessage;
}

} // namespace

CQXVPCalendarBar::CQXVPCalendarBar() : m_Calendar(QXVCalendarToday()), m_bIsStandAlone(TRUE) {
    m_bLocked = TRUE;
}

// A bar made here is not stand-alone even when pPicker is null. Without a picker, a plainly chosen
// day goes out as the command and the popup then closes.
CQXVPCalendarBar::CQXVPCalendarBar(const COleDateTime& date, UINT uiCommandID, CQXVPDateTimeCtrl* pPicker)
    : m_Calendar(date), m_uiCommandID(uiCommandID), m_bIsStandAlone(FALSE), m_pParentBtn(pPicker) {
    m_bLocked = TRUE;
}

// Only the date is taken from src. The selection starts empty and the option bits start from their
// default 0x1B, so multiple selection gives 0x1F.
CQXVPCalendarBar::CQXVPCalendarBar(const CQXVPCalendarBar& src, UINT uiCommandID, BOOL bIsMultipleSelection)
    : m_Calendar(src.m_Calendar), m_uiCommandID(uiCommandID), m_bIsStandAlone(TRUE) {
    m_bLocked = TRUE;
    m_nStyleFlags =
        bIsMultipleSelection ? (m_nStyleFlags | CBR_MULTISELECTION) : (m_nStyleFlags & ~CBR_MULTISELECTION);
}

CQXVPCalendarBar::~CQXVPCalendarBar() = default;

// ---- Creation ----

BOOL CQXVPCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bIsMultipleSelection) {
    // Before the window exists this only stores the bit, and drops the selection when the bit is
    // off. The buttons are made from the bits later, in OnCreate.
    SetState(bIsMultipleSelection ? CBR_MULTISELECTION : 0, CBR_MULTISELECTION);
    return CQXVPPopupMenuBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CQXVPCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID,
                                     BOOL bIsMultipleSelection) {
    EnableLargeIcons(FALSE);
    // Set before Create, because sizes can arrive while the window is being made and OnSize looks
    // at this flag.
    m_bIsControl = TRUE;
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, bIsMultipleSelection))
        return FALSE;
    // A control in a window, not a bar: no gripper, no borders.
    SetBarStyle(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    CRect rectBar = rect;
    MoveWindowInParent(rectBar);
    SetOwner(pParentWnd);
    // A control reports the days chosen in it to its window with its own id, as controls do.
    m_uiCommandID = nID;
    SetRouteCommandsViaFrame(FALSE);
    FitCellsToClient();
    return TRUE;
}

int CQXVPCalendarBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bRememberFocus = FALSE;
    SetLockedSizes(CSize(12, 12), CSize(10, 10));
    LoadToolBar(kCalendarImages, 0, 0, TRUE);

    // The cell must hold the widest text it may show, so the day numbers and all seven weekday
    // names are measured in the bar's own font. The old font goes back only after the text metrics
    // are read, since the title height comes from the same font.
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    CSize sizeCell(10, 10);
    const auto grow = [&](const CString& strText) {
        const CSize sizeText = dc.GetTextExtent(strText);
        sizeCell.cx = std::max(sizeCell.cx, sizeText.cx);
        sizeCell.cy = std::max(sizeCell.cy, sizeText.cy);
    };
    // The leading space keeps two-digit days from touching the cell on their left.
    grow(L" 99");
    for (int nWeekday = 1; nWeekday <= 7; ++nWeekday)
        grow(CQXVPCalendarNames::WeekdayName(nWeekday));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    // One pixel is added on each side of the widest text. The title row takes the font height plus
    // both margins: a 16 pixel font with margins of 4 gives 24.
    m_sizeBox = m_sizeBoxMin = sizeCell + CSize(2, 2);
    m_nTitleHeight = tm.tmHeight + 2 * m_nVertMargin;

    RebuildButtons();
    AdjustLocations();
    if (m_pParentBtn == nullptr) {
        // RebuildButtons has just set this to the bar's date through SetDate. Without a picker it
        // becomes today, and no day is added to the selection.
        m_dateSelected = QXVCalendarToday();
    } else {
        // A picker's calendar hears every click, so that one outside it closes its popup.
        ::SetCapture(m_hWnd);
        SelectDate(m_Calendar);
    }
    return 0;
}

void CQXVPCalendarBar::OnDestroy() {
    if (m_uiTimerID != 0)
        KillTimer(m_uiTimerID);
    m_uiTimerID = 0;
    // The member is cleared before the call, so that nothing the picker does in answer can reach
    // it again through this bar.
    if (CQXVPDateTimeCtrl* pPicker = m_pParentBtn) {
        m_pParentBtn = nullptr;
        pPicker->OnCalendarClosed();
    }
    CQXVPPopupMenuBar::OnDestroy();
}

// SendMessage returns only after the popup has handled the close, by which time the bar may be
// destroyed. Callers must not touch members afterwards.
void CQXVPCalendarBar::ClosePopup() {
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_CLOSE);
}

// Two DWORDs follow the base class's data, the stand-alone flag first, and loading reads them in
// that order. The date, the selection, the option bits and the picker are not written here.
void CQXVPCalendarBar::Serialize(CArchive& ar) {
    CQXVPPopupMenuBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_bIsStandAlone) << static_cast<DWORD>(m_uiCommandID);
        return;
    }
    DWORD dwStandAlone = 0;
    DWORD dwCommand = 0;
    ar >> dwStandAlone >> dwCommand;
    m_bIsStandAlone = dwStandAlone != 0;
    m_uiCommandID = dwCommand;
    // With no window yet RebuildButtons returns at once, and OnCreate builds the buttons instead.
    RebuildButtons();
    AdjustLocations();
}

// ---- Buttons and dates ----

void CQXVPCalendarBar::RebuildButtons() {
    if (GetSafeHwnd() == nullptr)
        return;
    // The order of insertion is relied on elsewhere: the 42 day cells must come last, since
    // GetDayButton counts them back from the end, and SetDate deals out dates to weekdays, week
    // numbers and days in the order it meets them.
    RemoveAllButtons();
    const BOOL bNavigation = (m_nStyleFlags & CBR_NAVIGATION_BUTTONS) != 0;
    if (bNavigation) {
        InsertButton(std::make_unique<CCalendarTodayButton>());
        InsertButton(std::make_unique<CCalendarNavigateButton>(CCalendarNavigateButton::PrevYear));
        InsertButton(std::make_unique<CCalendarNavigateButton>(CCalendarNavigateButton::PrevMonth));
    }
    InsertButton(std::make_unique<CCalendarMonthButton>());
    if (bNavigation) {
        InsertButton(std::make_unique<CCalendarNavigateButton>(CCalendarNavigateButton::NextMonth));
        InsertButton(std::make_unique<CCalendarNavigateButton>(CCalendarNavigateButton::NextYear));
    }
    for (int i = 0; i < 7; ++i)
        InsertButton(std::make_unique<CCalendarWeekButton>());
    if ((m_nStyleFlags & CBR_WEEKNUMBER) != 0) {
        for (int i = 0; i < 6; ++i)
            InsertButton(std::make_unique<CCalendarWeekNumButton>());
    }
    InsertSeparator();
    for (int i = 0; i < kDays; ++i)
        InsertButton(std::make_unique<CQXVPCalendarButton>());
    // The new buttons have no dates until this call. The month does not change, so the selected
    // days survive, but m_dateSelected goes back to the bar's date.
    SetDate(m_Calendar);
}

CQXVPCalendarButton* CQXVPCalendarBar::GetDayButton(int iCell) const {
    // Negative while the bar has fewer than 42 buttons, for instance before RebuildButtons has
    // run; the caller then gets null.
    const int nFirst = GetCount() - kDays;
    if (iCell < 0 || iCell >= kDays || nFirst < 0)
        return nullptr;
    return DYNAMIC_DOWNCAST(CQXVPCalendarButton, GetButton(nFirst + iCell));
}

CQXVPCalendarButton* CQXVPCalendarBar::GetWeekdayButton(int iColumn) const {
    int nFound = 0;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        // The counter moves only for weekday buttons, because && stops at a failed cast. It
        // therefore counts columns and not positions in the bar.
        if (auto* pWeek = DYNAMIC_DOWNCAST(CCalendarWeekButton, pButton);
            pWeek != nullptr && nFound++ == iColumn)
            return pWeek;
    }
    return nullptr;
}

CQXVPCalendarButton* CQXVPCalendarBar::GetWeekNumButton(int iRow) const {
    int nFound = 0;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (auto* pNum = DYNAMIC_DOWNCAST(CCalendarWeekNumButton, pButton);
            pNum != nullptr && nFound++ == iRow)
            return pNum;
    }
    return nullptr;
}

CQXVPCalendarButton* CQXVPCalendarBar::GetTitleButton(int nStep) const {
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (nStep < 0 && pButton->IsKindOf(RUNTIME_CLASS(CCalendarTodayButton)))
            return static_cast<CQXVPCalendarButton*>(pButton);
        if (auto* pNavigate = DYNAMIC_DOWNCAST(CCalendarNavigateButton, pButton);
            pNavigate != nullptr && pNavigate->m_nStep == nStep)
            return pNavigate;
    }
    return nullptr;
}

void CQXVPCalendarBar::SetDate(const COleDateTime& date) {
    // Must be worked out before the next line overwrites m_Calendar, or no change of month would
    // ever be seen.
    const BOOL bMonthChanged = !SameMonth(date, m_Calendar);
    m_Calendar = m_dateSelected = date;
    // The selected days are day numbers of the month shown: another month's would name other
    // days, or days that do not exist (a 31st carried into April).
    if (bMonthChanged)
        m_lstSelectedDays.clear();
    if (GetSafeHwnd() == nullptr)
        return;

    // Weekday and week number buttons act only where several days may be selected; elsewhere they
    // are disabled and serve as labels.
    const BOOL bSelectable = m_bIsStandAlone && (m_nStyleFlags & CBR_MULTISELECTION) != 0;
    COleDateTime cell = QXVCalendarFirstCell(date, m_nFirstDayOfWeek);
    int iWeekday = 0;
    int iWeekRow = 0;
    int iDay = 0;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (auto* pMonth = DYNAMIC_DOWNCAST(CCalendarMonthButton, pButton)) {
            pMonth->m_strText = CQXVPCalendarNames::MonthName(date.GetMonth());
            continue;
        }
        // The title, weekday and week number buttons also pass this cast, so their classes are
        // tested first below and whatever remains is a day cell.
        auto* pCalendar = DYNAMIC_DOWNCAST(CQXVPCalendarButton, pButton);
        if (pCalendar == nullptr)
            continue;
        COleDateTime buttonDate;
        BOOL bEnabled = TRUE;
        if (pCalendar->IsKindOf(RUNTIME_CLASS(CCalendarTodayButton))) {
            buttonDate = QXVCalendarToday();
        } else if (auto* pNavigate = DYNAMIC_DOWNCAST(CCalendarNavigateButton, pCalendar)) {
            buttonDate = QXVCalendarMonthStart(date, pNavigate->GetMonths());
        } else if (pCalendar->IsKindOf(RUNTIME_CLASS(CCalendarWeekButton))) {
            buttonDate = Days(cell, iWeekday++);
            bEnabled = bSelectable && (m_nStyleFlags & CBR_WEEKDAYSEL) != 0;
        } else if (pCalendar->IsKindOf(RUNTIME_CLASS(CCalendarWeekNumButton))) {
            // A week number button takes the last day of its row: row 0 is 6 days after the first
            // cell, row 2 is 20 and row 5 is 41. SelectDaysOf divides that distance by 7 to find
            // the row again.
            buttonDate = Days(cell, 7 * iWeekRow++ + 6);
            bEnabled = bSelectable && (m_nStyleFlags & CBR_WEEKNUMBER) != 0;
        } else {
            buttonDate = Days(cell, iDay++);
            // The days follow the state of the command, which OnUpdateCmdUI keeps in m_bIsEnabled.
            bEnabled = m_bIsEnabled;
        }
        pCalendar->SetDate(buttonDate);
        // Only the disabled bit changes, so that a checked or pressed button keeps its other bits.
        pCalendar->m_nStyle =
            bEnabled ? (pCalendar->m_nStyle & ~TBBS_DISABLED) : (pCalendar->m_nStyle | TBBS_DISABLED);
    }
    UpdateDayStates();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    // The announcement comes last, so an owner that reads the bar while handling it finds the new
    // month complete.
    if (bMonthChanged)
        OnSelectionChanged();
}

void CQXVPCalendarBar::UpdateDayStates() {
    for (int i = 0; i < kDays; ++i) {
        CQXVPCalendarButton* pDay = GetDayButton(i);
        if (pDay == nullptr)
            return;
        // The grid also shows days of the neighbouring months with the same numbers. Without the
        // month test, selecting the 30th could also mark the previous month's 30th in the first
        // row. The search needs the list in ascending order.
        const BOOL bSelected =
            pDay->IsInCurrentMonth() &&
            std::binary_search(m_lstSelectedDays.begin(), m_lstSelectedDays.end(), pDay->GetDate().GetDay());
        const UINT nStyle = bSelected ? (pDay->m_nStyle | TBBS_CHECKED) : (pDay->m_nStyle & ~TBBS_CHECKED);
        if (nStyle == pDay->m_nStyle)
            continue;
        pDay->m_nStyle = nStyle;
        if (GetSafeHwnd() != nullptr) {
            // Two pixels beyond the cell are repainted too, so that a mark drawn over its edge
            // does not stay behind.
            CRect rect = pDay->Rect();
            rect.InflateRect(2, 2);
            ::InvalidateRect(m_hWnd, &rect, TRUE);
        }
    }
}

void CQXVPCalendarBar::SetState(UINT nFlags, UINT nMask) {
    // Only bits in nMask change: from 0x1B, flags 0 with mask 0x02 give 0x19, which takes the week
    // number column away.
    m_nStyleFlags = (m_nStyleFlags & ~nMask) | (nFlags & nMask);
    // Leaving multiple selection drops the whole selection, even a single day.
    if ((m_nStyleFlags & CBR_MULTISELECTION) == 0)
        m_lstSelectedDays.clear();
    if (GetSafeHwnd() == nullptr)
        return;
    RebuildButtons();
    AdjustLocations();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Selection ----

void CQXVPCalendarBar::SelectDate(const COleDateTime& date, BOOL bCtrl, BOOL bShift) {
    const BOOL bMultiple = (m_nStyleFlags & CBR_MULTISELECTION) != 0;
    // Without modifiers, or where one day at most may be selected, the date replaces the selection
    // and the modifiers are ignored.
    if (!bMultiple || (!bCtrl && !bShift)) {
        m_lstSelectedDays.clear();
        m_dateSelected = date;
        m_lstSelectedDays.push_back(date.GetDay());
    }
    // A dropped calendar moves to the date here. For a stand-alone bar the callers do it,
    // OnSendCommand after this call and MoveSelection before it.
    if (!m_bIsStandAlone)
        SetDate(date);
    // A day of another month cannot join the list, which has no room for a month. When both keys
    // are down, Ctrl wins.
    if (bMultiple && (bCtrl || bShift) && SameMonth(date, m_Calendar)) {
        const int nDay = date.GetDay();
        // Gives either the day itself or the place where inserting it keeps the list ascending.
        auto found = std::lower_bound(m_lstSelectedDays.begin(), m_lstSelectedDays.end(), nDay);
        if (bCtrl) {
            if (found != m_lstSelectedDays.end() && *found == nDay) {
                m_lstSelectedDays.erase(found);
            } else {
                m_lstSelectedDays.insert(found, nDay);
                m_dateSelected = date;
            }
        } else {
            // Shift selects one unbroken range from the lowest selected day, or up to the highest
            // when the new day lies below them all. With 5 and 10 selected, 3 gives 3 to 10, 14
            // gives 5 to 14 and 7 gives 5 to 7. An empty list gives the day alone.
            const int nLow = m_lstSelectedDays.empty() ? nDay : m_lstSelectedDays.front();
            const int nHigh = m_lstSelectedDays.empty() ? nDay : m_lstSelectedDays.back();
            const int nFrom = nDay < nLow ? nDay : nLow;
            const int nTo = nDay < nLow ? nHigh : nDay;
            m_lstSelectedDays.clear();
            for (int n = nFrom; n <= nTo; ++n)
                m_lstSelectedDays.push_back(n);
        }
    }
    // A click on a grey cell put another month's number in the list. Left there,
    // OnSelectionChanged would join it to the month shown, and a click on 31 March while April is
    // shown would ask for 31 April.
    if (!SameMonth(date, m_Calendar) && m_bIsStandAlone && !bCtrl && !bShift)
        m_lstSelectedDays.clear();
    UpdateDayStates();
    OnSelectionChanged();
}

void CQXVPCalendarBar::SelectDaysOf(const CQXVPCalendarButton& button, BOOL bWeek, BOOL bCtrl, BOOL bShift) {
    // Without modifiers the column or row replaces the selection. Ctrl toggles each of its days
    // separately: with 3 and 10 selected, Ctrl on the column 3, 10, 17, 24 leaves 17 and 24. Shift
    // only adds.
    if (!bCtrl && !bShift)
        m_lstSelectedDays.clear();
    const COleDateTime& mark = button.GetDate();
    for (int i = 0; i < kDays; ++i) {
        const CQXVPCalendarButton* pDay = GetDayButton(i);
        if (pDay == nullptr || !pDay->IsInCurrentMonth())
            continue;
        const COleDateTime& day = pDay->GetDate();
        // Cells are numbered row by row, so i / 7 is the row. A button 20 days after the first
        // cell gives row 2, which is cells 14 to 20.
        const BOOL bTaken =
            bWeek ? (i / 7 == (mark - QXVCalendarFirstCell(m_Calendar, m_nFirstDayOfWeek)).GetDays() / 7)
                  : day.GetDayOfWeek() == mark.GetDayOfWeek();
        if (!bTaken)
            continue;
        const int nDay = day.GetDay();
        auto found = std::lower_bound(m_lstSelectedDays.begin(), m_lstSelectedDays.end(), nDay);
        if (found != m_lstSelectedDays.end() && *found == nDay) {
            if (!bShift)
                m_lstSelectedDays.erase(found);
        } else {
            m_lstSelectedDays.insert(found, nDay);
        }
    }
    UpdateDayStates();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnSelectionChanged();
}

void CQXVPCalendarBar::OnSelectionChanged() {
    if (!m_bIsStandAlone)
        return;
    // One selected day becomes the bar's date and keeps the time of day. With none or several the
    // date stays, and so does the month that gives the day numbers their meaning.
    if (m_lstSelectedDays.size() == 1) {
        m_Calendar = COleDateTime(m_Calendar.GetYear(), m_Calendar.GetMonth(), m_lstSelectedDays.front(),
                                  m_Calendar.GetHour(), m_Calendar.GetMinute(), m_Calendar.GetSecond());
    }
    if (GetSafeHwnd() == nullptr)
        return;
    if (CWnd* pTarget = GetOwnerOrParent())
        pTarget->SendMessage(SelChangedMessage(), 0, reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Clicks ----

void CQXVPCalendarBar::GiveDateToPicker(const COleDateTime& date) {
    // Callers have checked that there is a picker. The date is handed over first, because
    // OnDestroy clears the pointer when the popup closes.
    CQXVPDateTimeCtrl* pPicker = m_pParentBtn;
    pPicker->SetDate(date.m_dt);
    // The popup goes, and this bar with it.
    ClosePopup();
}

BOOL CQXVPCalendarBar::OnSendCommand(const CQXVPToolbarButton* pButton) {
    auto* pCalendar = DYNAMIC_DOWNCAST(CQXVPCalendarButton, const_cast<CQXVPToolbarButton*>(pButton));
    if (pCalendar == nullptr)
        return TRUE;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    if (auto* pNavigate = DYNAMIC_DOWNCAST(CCalendarNavigateButton, pCalendar)) {
        // A stand-alone bar jumps to the date SetDate stored in the button, while a dropped one
        // moves its own date by the button's number of months.
        SetDate(m_bIsStandAlone ? pNavigate->GetDate()
                                : QXVCalendarSameDay(m_Calendar, pNavigate->GetMonths()));
        return TRUE;
    }
    if (pCalendar->IsKindOf(RUNTIME_CLASS(CCalendarWeekButton)) ||
        pCalendar->IsKindOf(RUNTIME_CLASS(CCalendarWeekNumButton))) {
        if (m_bIsStandAlone && (m_nStyleFlags & CBR_MULTISELECTION) != 0)
            SelectDaysOf(*pCalendar, pCalendar->IsKindOf(RUNTIME_CLASS(CCalendarWeekNumButton)), bCtrl,
                         bShift);
        return TRUE;
    }
    const BOOL bToday = pCalendar->IsKindOf(RUNTIME_CLASS(CCalendarTodayButton));
    // A copy, because SelectDate can lead to SetDate, which gives this very button a new date.
    const COleDateTime date = pCalendar->GetDate();
    SelectDate(date, bCtrl, bShift);
    if (m_pParentBtn != nullptr) {
        // "Today" brings the current moment; a day keeps the time the calendar was opened with.
        GiveDateToPicker(bToday ? COleDateTime::GetCurrentTime() : date);
        return TRUE;
    }
    // With Ctrl or Shift the click only edits the selection: the month stays, no command is sent
    // and a dropped calendar remains open.
    if (!bCtrl && !bShift) {
        SetDate(date);
        // Both 0 and -1 stand for no command, here and in OnUpdateCmdUI.
        if (m_uiCommandID != 0 && m_uiCommandID != static_cast<UINT>(-1)) {
            // The command's buttons take the date first, so that whoever hears the command reads it.
            CQXVPCalendarMenuButton::SetCalendarByCmdID(m_uiCommandID, date);
            if (CWnd* pTarget = GetOwnerOrParent())
                pTarget->SendMessage(WM_COMMAND, m_uiCommandID);
        }
        // A day chosen in a dropped calendar ends it, as a chosen item ends its menu; the popup
        // goes, and this bar with it.
        if (!m_bIsStandAlone)
            ClosePopup();
    }
    return TRUE;
}

LRESULT CQXVPCalendarBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    // The owner answers for the command, whether or not a frame stands above the bar.
    if ((GetStyle() & WS_VISIBLE) != 0)
        OnUpdateCmdUI(GetTopLevelFrame(), static_cast<BOOL>(wParam));
    return 0;
}

void CQXVPCalendarBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    if (m_uiCommandID == 0 || m_uiCommandID == static_cast<UINT>(-1))
        return;
    CWnd* pOwner = GetOwnerOrParent();
    // The owner or parent is asked first; the frame passed in serves only when there is neither.
    CCmdTarget* pAsked = pOwner != nullptr ? static_cast<CCmdTarget*>(pOwner) : pTarget;
    if (pAsked == nullptr)
        return;
    CQXVPCalendarCCmdUI state;
    state.m_nID = m_uiCommandID;
    state.m_pOther = this;
    state.DoUpdate(pAsked, bDisableIfNoHndler);
    // This runs at idle time, so an unchanged answer ends here and costs no repaint.
    if (state.m_bEnabled == m_bIsEnabled)
        return;
    m_bIsEnabled = state.m_bEnabled;
    // The date is the same; the call is made to set or clear the disabled bit on the day cells.
    SetDate(m_Calendar);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// The argument is ignored: whichever button is meant, the text shown is that of the bar's own
// command, or the idle text for -1.
void CQXVPCalendarBar::ShowCommandMessageString(UINT) {
    if (CWnd* pTarget = GetOwnerOrParent())
        pTarget->SendMessage(WM_SETMESSAGESTRING,
                             m_uiCommandID == static_cast<UINT>(-1) ? AFX_IDS_IDLEMESSAGE : m_uiCommandID);
}

// ---- Auto-repeat of the navigation buttons ----

void CQXVPCalendarBar::OnLButtonDown(UINT nFlags, CPoint point) {
    ::SetFocus(m_hWnd);
    CQXVPToolBar::OnLButtonDown(nFlags, point);
    const int iHit = HitTest(point);
    auto* pNavigate = iHit >= 0 ? DYNAMIC_DOWNCAST(CCalendarNavigateButton, GetButton(iHit)) : nullptr;
    if (pNavigate == nullptr || (pNavigate->m_nStyle & TBBS_DISABLED) != 0)
        return;
    m_pRepeatButton = pNavigate;
    m_nTimerDelay = kFirstDelay;
    m_uiTimerID = SetTimer(kAutoRepeatTimer, static_cast<UINT>(m_nTimerDelay), nullptr);
}

void CQXVPCalendarBar::OnLButtonUp(UINT nFlags, CPoint point) {
    // The timer stops before the base class handles the release, since that may choose a day,
    // close the popup and end the bar.
    if (m_uiTimerID != 0) {
        KillTimer(m_uiTimerID);
        m_uiTimerID = 0;
        m_pRepeatButton = nullptr;
    }
    // The release restores the pressed button's old style; a day chosen by it stays checked.
    const HWND hWnd = m_hWnd;
    CQXVPToolBar::OnLButtonUp(nFlags, point);
    // The bar may be gone by now, so the handle saved in a local is tested before any member is
    // used.
    if (::IsWindow(hWnd))
        UpdateDayStates();
}

void CQXVPCalendarBar::OnMouseMove(UINT nFlags, CPoint point) {
    // Sliding off the held button ends the repeat for good; coming back does not resume it until
    // the next press.
    if (m_uiTimerID != 0 && (m_pRepeatButton == nullptr || !m_pRepeatButton->Rect().PtInRect(point))) {
        KillTimer(m_uiTimerID);
        m_uiTimerID = 0;
        m_pRepeatButton = nullptr;
    }
    CQXVPToolBar::OnMouseMove(nFlags, point);
}

void CQXVPCalendarBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAutoRepeatTimer || m_pRepeatButton == nullptr) {
        CQXVPToolBar::OnTimer(nIDEvent);
        return;
    }
    const int nMonths = static_cast<CCalendarNavigateButton*>(m_pRepeatButton)->GetMonths();
    SetDate(m_bIsStandAlone ? QXVCalendarMonthStart(m_Calendar, nMonths)
                            : QXVCalendarSameDay(m_Calendar, nMonths));
    ::UpdateWindow(m_hWnd);
    // The timer is set anew with a shorter wait after each step: 500, 450, 400 and so on. At 100
    // it is left running as it is.
    if (m_nTimerDelay > kFastestDelay) {
        m_nTimerDelay -= kDelayStep;
        KillTimer(m_uiTimerID);
        m_uiTimerID = SetTimer(kAutoRepeatTimer, static_cast<UINT>(m_nTimerDelay), nullptr);
    }
}

// ---- Keys ----

void CQXVPCalendarBar::MoveSelection(const COleDateTime& date, BOOL bShift) {
    // SetDate must come first, since it empties the list when the month changes. Shift from 30
    // April to 1 May therefore selects 1 May alone. The owner hears twice, once for the new month
    // and once for the day.
    if (!SameMonth(date, m_Calendar) && m_bIsStandAlone)
        SetDate(date);
    SelectDate(date, FALSE, bShift);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CQXVPCalendarBar::HandleKey(UINT nChar) {
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar) {
    // Return and Escape mean something only to a picker's calendar. Otherwise FALSE lets the
    // message travel on.
    case VK_RETURN:
        if (m_pParentBtn == nullptr)
            return FALSE;
        GiveDateToPicker(m_dateSelected);
        return TRUE;
    case VK_ESCAPE:
        if (m_pParentBtn == nullptr)
            return FALSE;
        ClosePopup();
        return TRUE;
    case VK_PRIOR:
        MoveSelection(bCtrl ? QXVCalendarSameDay(m_Calendar, -12) : QXVCalendarPageBack(m_Calendar), FALSE);
        return TRUE;
    case VK_NEXT:
        MoveSelection(bCtrl ? QXVCalendarSameDay(m_Calendar, 12) : QXVCalendarPageOn(m_Calendar), FALSE);
        return TRUE;
    case VK_HOME: {
        const COleDateTime now = QXVCalendarToday();
        // Today's day is joined to the bar's time of day, so that Home does not lose the time the
        // calendar holds.
        MoveSelection(COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), m_Calendar.GetHour(),
                                   m_Calendar.GetMinute(), m_Calendar.GetSecond()),
                      FALSE);
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Ctrl with an arrow is swallowed without moving anything.
        if (bCtrl)
            return TRUE;
        // Up and down move by a whole week, which is one row of the grid. The sum is made on full
        // dates, so it crosses month and year ends by itself.
        const int nDays = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -7 : 7;
        MoveSelection(Days(m_dateSelected, nDays), bShift);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CQXVPCalendarBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && HandleKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    // Only a picker's calendar is closed this way. Its keys have been tried first, so one that
    // HandleKey takes never gets here.
    if (m_pParentBtn != nullptr && GetSafeHwnd() != nullptr && QXVClosesPopupBar(*pMsg, m_hWnd)) {
        ClosePopup();
        return TRUE;
    }
    return CQXVPToolBar::PreTranslateMessage(pMsg);
}

// ---- Window messages ----

void CQXVPCalendarBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

void CQXVPCalendarBar::OnNcPaint() {
    CQXVPToolBar::OnNcPaint();
}

void CQXVPCalendarBar::OnSize(UINT nType, int cx, int cy) {
    CQXVPToolBar::OnSize(nType, cx, cy);
    // A control keeps the size its parent gives it, so the cells are fitted to the window again
    // after each change of size.
    if (m_bIsControl)
        FitCellsToClient();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}
