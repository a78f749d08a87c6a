// The user's date and time conventions, read from a locale object of their own.

#include "platform/kernel/Locale.h"

#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>

namespace platform::kernel {

namespace {

// The format with the C library's composite conversions spelled out, so that the fields and the
// separators between them can be read one by one.
std::wstring Expanded(const std::wstring& format) {
    std::wstring out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A '%' at the very end has no conversion after it and is copied as it is.
        if (format[i] != L'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const wchar_t conversion = format[++i];
        switch (conversion) {
        case L'D':
            out += L"%m/%d/%y";
            break;
        case L'F':
            out += L"%Y-%m-%d";
            break;
        case L'T':
            out += L"%H:%M:%S";
            break;
        case L'R':
            out += L"%H:%M";
            break;
        case L'r':
            out += L"%I:%M:%S %p";
            break;
        // Only the '%' is written. The next pass copies the modified letter as an ordinary
        // character, so "%Ey" becomes "%y" and the searches below can find it.
        case L'E':
        case L'O':
            // A modifier: the conversion it modifies follows.
            out += L'%';
            break;
        default:
            out += L'%';
            out += conversion;
            break;
        }
    }
    return out;
}

// Where the first of the conversions occurs; npos when none does.
size_t FirstOf(const std::wstring& format, std::initializer_list<const wchar_t*> conversions) {
    // npos is the largest size_t, so a conversion that is missing never wins the minimum.
    size_t first = std::wstring::npos;
    for (const wchar_t* conversion : conversions)
        first = std::min(first, format.find(conversion));
    return first;
}

// The characters between the first two fields of the format: its separator.
std::wstring SeparatorOf(const std::wstring& format, const wchar_t* fallback) {
    // A field is taken as two characters, '%' and its letter. In "%d.%m.%Y" the first field is at
    // 0 and the next at 3, which leaves the one character at 2, ".".
    const size_t first = format.find(L'%');
    if (first == std::wstring::npos || first + 2 > format.size())
        return fallback;
    const size_t next = format.find(L'%', first + 2);
    // A single field, or two that touch as in "%Y%m%d", have nothing between them to return.
    if (next == std::wstring::npos || next == first + 2)
        return fallback;
    return format.substr(first + 2, next - first - 2);
}

// Compares where the three fields first occur. In "%d.%m.%Y" day, month and year are at 0, 3 and
// 6, so the answer is "1"; "%Y-%m-%d" puts the year at 0 and the day last, which gives "2".
std::wstring DateOrder(const std::wstring& format) {
    const size_t day = FirstOf(format, {L"%d", L"%e"});
    const size_t month = FirstOf(format, {L"%m", L"%b", L"%B"});
    const size_t year = FirstOf(format, {L"%y", L"%Y"});
    if (year < month && month < day)
        return L"2";
    if (day < month)
        return L"1";
    return L"0";
}

std::wstring ItemOfLocale(LCTYPE item) {
    // Only the time category is asked for, and the object is released below once the answer has
    // been built.
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == nullptr)
        loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    // The wide items need no conversion from the locale's code set.
    const auto wide = [loc](nl_item entry) {
        // The text belongs to the locale object, so it is copied into a string before freelocale
        // runs.
        return std::wstring(reinterpret_cast<const wchar_t*>(nl_langinfo_l(entry, loc)));
    };
    std::wstring answer =
        LocaleItemFromFormats(item, wide(_NL_WD_FMT), wide(_NL_WT_FMT), wide(_NL_WAM_STR), wide(_NL_WPM_STR));
    freelocale(loc);
    return answer;
}

} // namespace

std::wstring LocaleItemFromFormats(LCTYPE item, const std::wstring& dateFormat,
                                   const std::wstring& timeFormat, const std::wstring& am,
                                   const std::wstring& pm) {
    // Expansion has to come before the searches: "%T" holds neither an hour field nor a separator,
    // while "%H:%M:%S" shows both.
    const std::wstring date = Expanded(dateFormat);
    const std::wstring time = Expanded(timeFormat);
    switch (item) {
    case LOCALE_SDATE:
        return SeparatorOf(date, L"/");
    case LOCALE_STIME:
        return SeparatorOf(time, L":");
    case LOCALE_IDATE:
        return DateOrder(date);
    case LOCALE_ITIME:
        // A format with no 24-hour field counts as a 12-hour clock.
        return FirstOf(time, {L"%H", L"%k"}) != std::wstring::npos ? L"1" : L"0";
    case LOCALE_S1159:
        return am;
    case LOCALE_S2359:
        return pm;
    default:
        return {};
    }
}

} // namespace platform::kernel

int GetLocaleInfoW(LCID, LCTYPE LCType, LPWSTR lpLCData, int cchData) {
    static constexpr LCTYPE kItems[] = {LOCALE_SDATE, LOCALE_STIME, LOCALE_IDATE,
                                        LOCALE_ITIME, LOCALE_S1159, LOCALE_S2359};
    // Unknown items are refused here because LocaleItemFromFormats answers them with empty text,
    // which would otherwise pass for a valid result of length 1.
    if (std::find(std::begin(kItems), std::end(kItems), LCType) == std::end(kItems)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const std::wstring text = platform::kernel::ItemOfLocale(LCType);
    // The terminator is counted, so even an empty designator returns 1 and 0 is left to mean
    // failure.
    const int needed = static_cast<int>(text.size()) + 1;
    // The length query is answered before the buffer is checked, so it may come with a null
    // pointer.
    if (cchData == 0)
        return needed;
    if (lpLCData == nullptr || cchData < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.c_str(), text.c_str() + needed, lpLCData);
    return needed;
}
