/*
 * Compares, measures, steps through and case-converts wide strings, with the paired comparison and
 * case calls passing only a mode or a converter to one shared helper.
 */
#include "platform/kernel/StringFunctions.h"

#include "platform/base/TextCodec.h"

#include <string_view>

namespace {

int CompareWith(LPCWSTR a, LPCWSTR b, bool ignoreCase) {
    if (a == nullptr || b == nullptr) {
        // Two nulls give 0, and null against a string gives 0 - 1 = -1, so null sorts even before
        // an empty string.
        return (a != nullptr) - (b != nullptr);
    }
    if (ignoreCase) {
        return platform::text::CompareNoCase(a, b);
    }
    return std::wstring_view(a).compare(b);
}

LPWSTR ConvertCase(LPWSTR lpsz, wchar_t (*convert)(wchar_t)) {
    if (lpsz == nullptr) {
        return nullptr;
    }
    // Each character is replaced by exactly one, so the length stays and the caller's buffer need
    // not grow.
    for (wchar_t* p = lpsz; *p != L'\0'; ++p) {
        *p = convert(*p);
    }
    return lpsz;
}

} // namespace

int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) {
    return CompareWith(lpString1, lpString2, false);
}

int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
    return CompareWith(lpString1, lpString2, true);
}

int lstrlenW(LPCWSTR lpString) {
    return lpString == nullptr ? 0 : static_cast<int>(std::wstring_view(lpString).size());
}

LPWSTR CharNextW(LPCWSTR lpsz) {
    return const_cast<LPWSTR>(*lpsz == L'\0' ? lpsz : lpsz + 1);
}

LPWSTR CharPrevW(LPCWSTR lpszStart, LPCWSTR lpsz) {
    // The test comes before the step, so the result is never before lpszStart.
    return const_cast<LPWSTR>(lpsz > lpszStart ? lpsz - 1 : lpszStart);
}

LPWSTR CharUpperW(LPWSTR lpsz) {
    return ConvertCase(lpsz, platform::text::ToUpper);
}

LPWSTR CharLowerW(LPWSTR lpsz) {
    return ConvertCase(lpsz, platform::text::ToLower);
}
