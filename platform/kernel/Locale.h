#pragma once
// GetLocaleInfoW for the user's date and time conventions: the order of day, month and year in a
// short date, the date and time separators, the 12- or 24-hour clock and the AM and PM
// designators. They are read from the user's locale settings (LC_ALL, LC_TIME, LANG) through a
// locale object of their own, so the process's locale is never switched; where the user's locale
// is not installed the answers are the C locale's.
//
// Any thread.

#include "platform/base/WinTypes.h"

#include <string>

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

constexpr LCTYPE LOCALE_SDATE = 0x001D;
constexpr LCTYPE LOCALE_STIME = 0x001E;
constexpr LCTYPE LOCALE_IDATE = 0x0021;
constexpr LCTYPE LOCALE_ITIME = 0x0023;
constexpr LCTYPE LOCALE_S1159 = 0x0028;
constexpr LCTYPE LOCALE_S2359 = 0x0029;

// The text of the item, with its terminator, in lpLCData; cchData 0 asks for the length needed.
// 0 with ERROR_INVALID_FLAGS for an item not listed above, ERROR_INSUFFICIENT_BUFFER when
// cchData is too small. Every locale id reads the user's conventions.
int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData);

namespace platform::kernel {

// The answer for one item, given a locale's date format, time format and designators in the C
// library's notation ("%m/%d/%y", "%H:%M:%S", "AM", "PM"); empty for an item not listed above.
// LOCALE_IDATE is "0" month-day-year, "1" day-month-year, "2" year-month-day; LOCALE_ITIME "1"
// for the 24-hour clock.
std::wstring LocaleItemFromFormats(LCTYPE item, const std::wstring& dateFormat,
                                   const std::wstring& timeFormat, const std::wstring& am,
                                   const std::wstring& pm);

} // namespace platform::kernel
