// The calendar bar's size and the places of its buttons: the title row, the weekday names, the
// six weeks of days and the week column.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarMonthButton.h"
#include "ui/controls/CalendarNames.h"
#include "ui/controls/CalendarWeekButton.h"
#include "ui/controls/CalendarWeekNumButton.h"

#include <algorithm>

namespace {

// Skips a button whose rectangle is already right, so a layout pass that changes nothing never
// calls SetRect.
void PlaceButton(CQXVPToolbarButton* pButton, const CRect& rect) {
    if (pButton->Rect() != rect)
        pButton->SetRect(rect);
}

} // namespace

// One cell plus one margin, or 0 without week numbers; AdjustLocations shifts the days right by
// this amount.
int CQXVPCalendarBar::GetWeekColumnWidth() const {
    return (m_nStyleFlags & CBR_WEEKNUMBER) != 0 ? m_sizeBox.cx + m_nHorzMargin : 0;
}

// Measures all twelve month names rather than the one shown, so the width does not depend on the
// current month. The wider of title row and grid wins. The height counts seven cell rows (weekday
// names and six weeks) and reads m_nTitleHeight, which AdjustLocations computes.
CSize CQXVPCalendarBar::CalcSize(BOOL) {
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    int nWidestMonth = 0;
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
        nWidestMonth = std::max(nWidestMonth,
                                static_cast<int>(dc.GetTextExtent(CQXVPCalendarNames::MonthName(nMonth)).cx));
    const int nYearWidth = dc.GetTextExtent(L"0000").cx;
    dc.SelectObject(pOldFont);

    int nTitleWidth = nWidestMonth + 2 * m_nHorzMargin + nYearWidth;
    if ((m_nStyleFlags & CBR_NAVIGATION_BUTTONS) != 0)
        nTitleWidth += 5 * m_sizeBox.cx;
    const int nColumns = (m_nStyleFlags & CBR_WEEKNUMBER) != 0 ? 8 : 7;
    const int nGridWidth = nColumns * m_sizeBox.cx + 2 * m_nHorzMargin;
    return CSize(std::max(nTitleWidth, nGridWidth),
                 7 * m_sizeBox.cy + 2 * m_nVertMargin + 16 + m_nTitleHeight);
}

void CQXVPCalendarBar::FitCellsToClient() {
    CRect rectClient;
    GetClientRect(rectClient);
    // The divisions round down, so some room may stay over: a client 200 wide with no week column
    // gives (200 - 0 - 1) / 7 - 1 = 27, unless the minimum is larger.
    m_sizeBox.cx = std::max(m_sizeBoxMin.cx, (rectClient.Width() - GetWeekColumnWidth() - 1) / 7 - 1);
    m_sizeBox.cy = std::max(m_sizeBoxMin.cy, (rectClient.Height() - m_nTitleHeight - 2) / 7 - 1);
    AdjustLocations();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// Walks the buttons once and gives each its rectangle by kind. Without a window or buttons nothing
// changes. It also stores m_nTitleHeight and m_nHorzOffset, which OnAfterBackground reads to paint
// in the same places.
void CQXVPCalendarBar::AdjustLocations() {
    if (GetSafeHwnd() == nullptr || Buttons().empty())
        return;
    m_sizeBox.cx = std::max(m_sizeBox.cx, m_sizeBoxMin.cx);
    m_sizeBox.cy = std::max(m_sizeBox.cy, m_sizeBoxMin.cy);
    CRect rectClient;
    GetClientRect(rectClient);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int nYearWidth = dc.GetTextExtent(L"0000").cx;
    dc.SelectObject(pOldFont);
    m_nTitleHeight = tm.tmHeight + 2 * m_nVertMargin;

    const int nWeekColumn = GetWeekColumnWidth();
    const int nGridWidth = 7 * m_sizeBox.cx + nWeekColumn + 2 * m_nHorzMargin;
    // Centres the grid; in a client narrower than the grid the offset stays 0, so it never turns
    // negative.
    m_nHorzOffset = std::max(0, (rectClient.Width() - nGridWidth) / 2);

    CRect rectWork = rectClient;
    rectWork.DeflateRect(m_nHorzMargin, m_nVertMargin);
    const BOOL bNavigation = (m_nStyleFlags & CBR_NAVIGATION_BUTTONS) != 0;
    // The month name gets what the year and the squares leave. With a title height of 20 each
    // square advances xTitle by 19, so five take 95, which is 5 * 20 - 5.
    int nMonthWidth = rectWork.Width() - nYearWidth;
    if (bNavigation)
        nMonthWidth -= 5 * m_nTitleHeight + 2 * m_nHorzMargin - 5;

    const int nGridLeft = rectClient.left + m_nHorzOffset + m_nHorzMargin + nWeekColumn;
    const int nWeekdayTop = rectWork.top + m_nTitleHeight;
    int xTitle = rectWork.left;
    int iWeekday = 0;
    int iWeekRow = 0;
    int iDay = 0;
    // xTitle and the counters advance as buttons turn up, so the order of the buttons in the bar
    // decides their places.
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (pButton->IsKindOf(RUNTIME_CLASS(CCalendarMonthButton))) {
            PlaceButton(pButton,
                        CRect(xTitle, rectWork.top, xTitle + nMonthWidth, rectWork.top + m_nTitleHeight));
            xTitle += nMonthWidth;
        } else if (pButton->IsKindOf(RUNTIME_CLASS(CCalendarWeekButton))) {
            const int x = nGridLeft + m_sizeBox.cx * iWeekday++;
            PlaceButton(pButton, CRect(CPoint(x, nWeekdayTop), m_sizeBox));
        } else if (pButton->IsKindOf(RUNTIME_CLASS(CCalendarWeekNumButton))) {
            // Counted up before use, because row 0 holds the weekday names; the 2 is the
            // separator's height.
            const int y = nWeekdayTop + m_sizeBox.cy * ++iWeekRow + 2;
            const int x = rectClient.left + m_nHorzOffset + m_nHorzMargin / 2;
            PlaceButton(pButton, CRect(CPoint(x, y), m_sizeBox));
        } else if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0) {
            const int y = nWeekdayTop + m_sizeBox.cy;
            PlaceButton(pButton, CRect(rectWork.left, y, rectWork.right, y + 2));
        } else if (iDay < kDays && GetButton(GetCount() - kDays + iDay) == pButton) {
            // Days are recognised by position, as the last kDays buttons in sequence. Day index 9
            // goes to column 2 and row 9 / 7 + 1 = 2, row 0 being the weekday names.
            const int x = nGridLeft + m_sizeBox.cx * (iDay % 7);
            const int y = nWeekdayTop + m_sizeBox.cy * (iDay / 7 + 1) + 2;
            PlaceButton(pButton, CRect(CPoint(x, y), m_sizeBox));
            ++iDay;
        } else {
            // "Today" and the navigation buttons: squares in the title row, left to right.
            CRect rect(xTitle, rectWork.top, xTitle + m_nTitleHeight - 1, rectWork.top + m_nTitleHeight - 1);
            rect.DeflateRect(1, 1);
            PlaceButton(pButton, rect);
            xTitle += m_nTitleHeight - 1;
        }
    }
    UpdateTooltips();
}
