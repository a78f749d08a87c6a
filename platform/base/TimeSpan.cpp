/*
 * Writes a time span through a format string in one pass, splitting it with the header's component
 * getters. A null format gives an empty string.
 */
#include "platform/base/TimeSpan.h"

CString CTimeSpan::Format(LPCWSTR pszFormat) const {
    CString result;
    if (pszFormat == nullptr)
        return result;
    for (const wchar_t* p = pszFormat; *p != L'\0'; ++p) {
        // A lone percent sign at the end is copied, which also keeps ++p off the terminator.
        if (*p != L'%' || p[1] == L'\0') {
            result += *p;
            continue;
        }
        switch (*++p) {
        case L'D':
            // Days are unpadded: 90061 seconds through "%D %H:%M:%S" gives "1 01:01:01".
            result.AppendFormat(L"%lld", GetDays());
            break;
        case L'H':
            result.AppendFormat(L"%02d", GetHours());
            break;
        case L'M':
            result.AppendFormat(L"%02d", GetMinutes());
            break;
        case L'S':
            result.AppendFormat(L"%02d", GetSeconds());
            break;
        case L'%':
            result += L'%';
            break;
        default:
            result += L'%';
            result += *p;
            break;
        }
    }
    return result;
}

CString CTimeSpan::Format(UINT nFormatID) const {
    CString format;
    return format.LoadString(nFormatID) ? Format(format.GetString()) : CString();
}
