// CQXVPDateTimeCtrl: what the user does to it: keys, digits and letters, the mouse, the spin
// button, the check box and the focus.

#include "platform/afx/AfxWin.h"
#include "platform/user/Keyboard.h"
#include "ui/controls/CalendarNames.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/controls/DateTimeMath.h"

namespace {

// Turns keys, clicks and spin arrows into changes of the current part. Steps, digits and letters
// work out a candidate value and hand it to TakeUserValue, which checks the limits, stores it,
// repaints and tells the parent; ToggleCheck alone writes the value directly. A number being typed
// is held between keystrokes in m_iPrevDigit and m_iYearDigits. It is dropped when another part is
// selected, a key other than a digit or a mouse button is pressed, or the focus leaves.
constexpr int kYearDigits = 4;

// Keypad digits have key codes of their own in WM_KEYDOWN, though WM_CHAR delivers both kinds as
// '0' to '9'.
BOOL IsDigitKey(UINT nChar) {
    return (nChar >= '0' && nChar <= '9') || (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD0 + 9);
}

} // namespace

// ---- Changing the value ----

BOOL CQXVPDateTimeCtrl::TakeUserValue(const COleDateTime& value) {
    // The limits themselves are allowed. An equal value counts as no change, so the parent hears
    // nothing of it.
    if (value == m_Date || value < m_MinDate || value > m_MaxDate)
        return FALSE;
    m_Date = value;
    RedrawPart(-1);
    OnDateChanged();
    return TRUE;
}

void CQXVPDateTimeCtrl::StepCurrentPart(int nDelta) {
    // A check box has no value to step, and 0 means that the row is empty.
    if (m_CurrPartType == QXVPartCheckBox || m_CurrPartType == 0)
        return;
    COleDateTime value = QXVStepDateTimePart(m_Date, m_CurrPartType, nDelta);
    // Past an end the value stops at that end.
    if (nDelta > 0 && (value.GetStatus() != COleDateTime::valid || value > m_MaxDate))
        value = m_MaxDate;
    else if (nDelta < 0 && (value.GetStatus() != COleDateTime::valid || value < m_MinDate))
        value = m_MinDate;
    // At a limit already, the clamped value equals the current one and is dropped without a
    // message.
    TakeUserValue(value);
}

void CQXVPDateTimeCtrl::ToggleCheck() {
    // Clearing the check keeps m_Date, so checking again brings the same value back.
    m_bChecked = !m_bChecked;
    UpdateSpin();
    // SetDate(0.0) clears the box and leaves a zero date behind. Checking then starts from the
    // current time instead of 30 December 1899.
    if (m_bChecked && m_Date.m_dt == 0.0) {
        m_Date = COleDateTime::GetCurrentTime();
        OnDateChanged();
    }
    Redraw();
}

void CQXVPDateTimeCtrl::SelectPart(int iPart) {
    if (iPart < 0 || iPart >= m_iPartsNumber)
        return;
    m_iPartNum = iPart;
    m_CurrPartType = m_arPartsOrder[iPart];
    // Digits typed so far belong to the part being left and must not join those of the next one.
    m_iPrevDigit = -1;
    m_iYearDigits = 0;
    RedrawPart(-1);
}

void CQXVPDateTimeCtrl::PushDigit(int nDigit) {
    if (m_CurrPartType == QXVPartYear) {
        if (m_b2DigitsInYear) {
            // Typing 2 and then 5 gives 2 first and 25 second, and each is tried as a year at
            // once.
            const int nTyped = m_iPrevDigit < 0 ? nDigit : m_iPrevDigit * 10 + nDigit;
            COleDateTime value;
            if (QXVTypeDateTimePart(m_Date, QXVPartYear, QXVTwoDigitYear(nTyped, m_iYearPos), TRUE, value))
                TakeUserValue(value);
            if (m_iPrevDigit < 0) {
                m_iPrevDigit = nDigit;
                return;
            }
            m_iPrevDigit = -1;
            // The row wraps round: after a year in the last place the first part becomes current.
            SelectPart((m_iPartNum + 1) % m_iPartsNumber);
            return;
        }
        // Four digits shift in at the right of the year shown, one by one; each number they make
        // that is a year the control can take is taken at once.
        const int nShifted = ((m_iYearDigits == 0 ? m_Date.GetYear() : m_iPrevDigit) * 10 + nDigit) % 10000;
        // In this mode the field holds the whole shifted number, not one digit. It cannot be read
        // back from m_Date, which skips numbers that were refused.
        m_iPrevDigit = nShifted;
        COleDateTime value;
        if (QXVTypeDateTimePart(m_Date, QXVPartYear, nShifted, TRUE, value))
            TakeUserValue(value);
        if (++m_iYearDigits == kYearDigits)
            SelectPart((m_iPartNum + 1) % m_iPartsNumber);
        return;
    }
    // Months shown by name are chosen by letter, so digits do nothing there.
    if (m_CurrPartType == QXVPartMonth && m_monthFormat != MonthNumber)
        return;
    const BOOL b24Hour = Uses24HourClock();
    COleDateTime value;
    if (m_iPrevDigit < 0) {
        // A single digit counts at once where it can; 0 only waits for the second.
        if (QXVTypeDateTimePart(m_Date, m_CurrPartType, nDigit, b24Hour, value))
            TakeUserValue(value);
        // The digit is kept even if it was refused, so 0 can begin 07. In a month, 1 and then 2
        // give January and then December.
        m_iPrevDigit = nDigit;
        return;
    }
    // Two digits out of range are refused: the value stays as the last one that was valid.
    if (QXVTypeDateTimePart(m_Date, m_CurrPartType, m_iPrevDigit * 10 + nDigit, b24Hour, value))
        TakeUserValue(value);
    m_iPrevDigit = -1;
    // Two digits complete the part whether or not they were accepted: 3 and 5 in a day leave 3 and
    // move on.
    SelectPart((m_iPartNum + 1) % m_iPartsNumber);
}

void CQXVPDateTimeCtrl::ChooseByLetter(wchar_t ch) {
    const wchar_t chUpper = static_cast<wchar_t>(::towupper(ch));
    if (m_CurrPartType == QXVPartAmPm) {
        // A locale may have no AM/PM text, so emptiness is tested before the first character is
        // read.
        const BOOL bAM = !m_strAM.IsEmpty() && m_strAM[0] == chUpper;
        const BOOL bPM = !m_strPM.IsEmpty() && m_strPM[0] == chUpper;
        const BOOL bIsPM = m_Date.GetHour() >= 12;
        // The letter of the half already shown changes nothing. If both texts begin with the same
        // letter, each press asks for the other half.
        if ((bAM && bIsPM) || (bPM && !bIsPM))
            StepCurrentPart(1);
        return;
    }
    if (m_CurrPartType != QXVPartMonth || m_monthFormat == MonthNumber)
        return;
    // The months after the current one come first, so the same letter walks through them all.
    for (int i = 1; i <= 12; ++i) {
        // From March, i = 1 gives (3 - 1 + 1) % 12 + 1 = 4, and i = 12 comes back to March itself.
        const int nMonth = (m_Date.GetMonth() - 1 + i) % 12 + 1;
        const CString& strName = m_monthFormat == MonthFull ? CQXVPCalendarNames::MonthName(nMonth)
                                                            : CQXVPCalendarNames::MonthAbbreviation(nMonth);
        if (!strName.IsEmpty() && static_cast<wchar_t>(::towupper(strName[0])) == chUpper) {
            COleDateTime value;
            if (QXVTypeDateTimePart(m_Date, QXVPartMonth, nMonth, TRUE, value))
                TakeUserValue(value);
            // The search ends at the first match even when that month is refused, so a later month
            // with the same letter is not tried.
            return;
        }
    }
}

// ---- Keys ----

void CQXVPDateTimeCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
    // An empty row is ruled out here because the moves below divide by the number of parts.
    if (!IsWindowEnabled() || m_iPartsNumber == 0)
        return;
    // WM_KEYDOWN comes before the WM_CHAR that delivers the digit. Resetting on digits too would
    // lose the first one before the second arrived.
    if (!IsDigitKey(nChar)) {
        m_iPrevDigit = -1;
        m_iYearDigits = 0;
    }
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_TAB: {
        if (!m_bChecked)
            return;
        const BOOL bBack = nChar == VK_LEFT || (nChar == VK_TAB && bShift);
        // Adding the count less one steps back without going negative: from index 0 of 6, (0 + 5)
        // % 6 is 5.
        SelectPart((m_iPartNum + (bBack ? m_iPartsNumber - 1 : 1)) % m_iPartsNumber);
        return;
    }
    case VK_UP:
    case VK_DOWN:
        if (m_bChecked)
            StepCurrentPart(nChar == VK_UP ? 1 : -1);
        return;
    case VK_HOME:
    case VK_END:
        // An edge beyond the limits is refused and the value stays, unlike an arrow step, which
        // stops at the limit.
        if (m_bChecked && m_CurrPartType != QXVPartCheckBox)
            TakeUserValue(QXVDateTimePartEdge(m_Date, m_CurrPartType, nChar == VK_END));
        return;
    case VK_SPACE:
        // This works while unchecked too, since it is how the keyboard checks the box again.
        if (m_CurrPartType == QXVPartCheckBox)
            ToggleCheck();
        else if (m_CurrPartType == QXVPartAmPm && m_bChecked)
            StepCurrentPart(1);
        return;
    default:
        return;
    }
}

void CQXVPDateTimeCtrl::OnKeyUp(UINT, UINT, UINT) {
    // The button underneath would turn a released Space into a click; the control has none.
}

void CQXVPDateTimeCtrl::OnChar(UINT nChar, UINT, UINT) {
    if (!IsWindowEnabled() || !m_bChecked || m_iPartsNumber == 0)
        return;
    if (nChar >= '0' && nChar <= '9')
        PushDigit(static_cast<int>(nChar - '0'));
    else if (::iswalpha(static_cast<wint_t>(nChar)))
        ChooseByLetter(static_cast<wchar_t>(nChar));
}

UINT CQXVPDateTimeCtrl::OnGetDlgCode() {
    // Tab is not asked for, so a dialog keeps it for moving between its controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---- Mouse ----

int CQXVPDateTimeCtrl::PartAt(CPoint point) const {
    if (!m_rectText.PtInRect(point))
        return -1;
    for (int i = 0; i < m_iPartsNumber; ++i) {
        // Testing only the right edge gives a separator to the part after it: if one part ends at
        // 20 and the next starts at 25, a click at 22 picks the next.
        if (point.x < m_arPartRects[i].right)
            return i;
    }
    return -1;
}

void CQXVPDateTimeCtrl::OnLButtonDown(UINT, CPoint point) {
    ::SetFocus(m_hWnd);
    m_iPrevDigit = -1;
    m_iYearDigits = 0;
    if (!IsWindowEnabled())
        return;
    // Tested before the parts because the text rectangle runs the full width of the client area,
    // under the button.
    if (m_rectDropButton.PtInRect(point)) {
        if (m_bChecked && m_bShowDate) {
            // Set before the popup opens, because OnCalendarClosed clears it and may run as soon
            // as the calendar goes.
            m_bDropButtonIsPressed = TRUE;
            ::SetCapture(m_hWnd);
            Redraw(&m_rectDropButton);
            OnShowCalendarPopup();
        }
        return;
    }
    int iPart = m_bChecked ? PartAt(point) : -1;
    // While unchecked only the check box answers. BuildPartsForm puts it first, so its rectangle
    // is at index 0.
    if (!m_bChecked && m_bCheckBoxIsVisible && m_arPartRects[0].PtInRect(point))
        iPart = 0;
    if (iPart < 0)
        return;
    SelectPart(iPart);
    if (m_CurrPartType == QXVPartCheckBox)
        ToggleCheck();
}

void CQXVPDateTimeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The second press of a quick pair arrives as a double click; treating it as a press keeps
    // fast clicking from losing every other one.
    OnLButtonDown(nFlags, point);
}

void CQXVPDateTimeCtrl::OnLButtonUp(UINT, CPoint) {
    if (!m_bDropButtonIsPressed)
        return;
    // The button stays down while the calendar is open, and OnCalendarClosed raises it later. If
    // no calendar came up, it rises here and the capture is given back.
    m_bDropButtonIsPressed = m_pPopup != nullptr;
    if (!m_bDropButtonIsPressed) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Redraw(&m_rectDropButton);
    }
}

BOOL CQXVPDateTimeCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The text cursor marks where a click selects a part, so the drop-down button and an unchecked
    // control keep the usual one.
    if (m_bChecked && m_rectText.PtInRect(point) && !m_rectDropButton.PtInRect(point)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Spin button ----

BOOL CQXVPDateTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // The spin is a child of this control, so its notices arrive here instead of at the control's
    // parent.
    if (pHeader != nullptr && pHeader->code == UDN_DELTAPOS && pHeader->idFrom == kSpinId) {
        const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(lParam);
        // Only the sign of the delta counts, so a spin that speeds up while held still moves one
        // step per notice.
        if (m_bChecked && IsWindowEnabled())
            StepCurrentPart(pUpDown->iDelta > 0 ? 1 : -1);
        // The spin keeps its place: the value is the control's own.
        *pResult = 1;
        return TRUE;
    }
    return CButton::OnNotify(wParam, lParam, pResult);
}

// ---- Focus ----

void CQXVPDateTimeCtrl::OnSetFocus(CWnd* pOldWnd) {
    CButton::OnSetFocus(pOldWnd);
    m_bHasFocus = TRUE;
    Redraw();
}

void CQXVPDateTimeCtrl::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    m_bHasFocus = FALSE;
    // Only the unfinished typing is given up; a value already taken from its first digits stays.
    m_iPrevDigit = -1;
    m_iYearDigits = 0;
    Redraw();
}
