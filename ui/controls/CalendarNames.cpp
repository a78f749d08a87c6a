// CQXVPCalendarNames: names read from a locale object of the calendar's own.

#include "ui/controls/CalendarNames.h"

#include <langinfo.h>
#include <locale.h>

namespace {

// The user's time locale, or the C locale where that is not installed.
locale_t UserTimeLocale() {
    if (locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr)))
        return loc;
    return newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
}

// The wide form of an item, so the names need no conversion from the locale's code set.
CString WideItem(int item, locale_t loc) {
    const char* text = nl_langinfo_l(static_cast<nl_item>(item), loc);
    return CString(reinterpret_cast<const wchar_t*>(text));
}

} // namespace

CQXVPCalendarNames::CQXVPCalendarNames() {
    const locale_t loc = UserTimeLocale();
    for (int i = 0; i < 12; ++i) {
        m_months[i] = WideItem(_NL_WMON_1 + i, loc);
        m_monthAbbreviations[i] = WideItem(_NL_WABMON_1 + i, loc);
    }
    for (int i = 0; i < 7; ++i)
        m_weekdays[i] = WideItem(_NL_WABDAY_1 + i, loc);
    freelocale(loc);
}

const CQXVPCalendarNames& CQXVPCalendarNames::Instance() {
    static const CQXVPCalendarNames names;
    return names;
}

const CString& CQXVPCalendarNames::MonthName(int nMonth) {
    return Instance().m_months[(nMonth - 1 + 12) % 12];
}

const CString& CQXVPCalendarNames::MonthAbbreviation(int nMonth) {
    return Instance().m_monthAbbreviations[(nMonth - 1 + 12) % 12];
}

const CString& CQXVPCalendarNames::WeekdayName(int nWeekday) {
    return Instance().m_weekdays[(nWeekday - 1 + 7) % 7];
}
