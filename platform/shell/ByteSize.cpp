/*
 * Writes a byte count as short text such as "1.50 KB" into the caller's buffer, cutting surplus
 * digits instead of rounding and cutting text that does not fit.
 */
#include "platform/shell/ShlwApi.h"

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <string>

namespace {

std::wstring FormatByteSize(ULONGLONG bytes) {
    if (bytes < 1024)
        return std::to_wstring(bytes) + L" bytes";
    static constexpr const wchar_t* kUnits[] = {L"KB", L"MB", L"GB", L"TB", L"PB", L"EB"};
    int unit = 0;
    // Moves up a unit only while 1024 or more remain, so 1048575 bytes stay in KB and read "1023
    // KB".
    while (unit + 1 < static_cast<int>(std::size(kUnits)) && (bytes >> (10 * (unit + 1))) >= 1024)
        ++unit;
    // Hundredths of the unit, cut: the size times 100 would not fit in 64 bits.
    const unsigned __int128 hundredths = static_cast<unsigned __int128>(bytes) * 100 >> (10 * (unit + 1));
    const auto whole = static_cast<ULONGLONG>(hundredths / 100);
    const auto fraction = static_cast<unsigned>(hundredths % 100);
    const char* point = std::localeconv()->decimal_point;
    // The locale's point may be a multibyte string; one that starts outside ASCII cannot be
    // widened from a single byte, so a full stop replaces it.
    const wchar_t separator = point && *point && static_cast<unsigned char>(*point) < 0x80 ? *point : L'.';
    wchar_t text[32];
    if (whole < 10)
        std::swprintf(text, std::size(text), L"%llu%lc%02u %ls", whole, separator, fraction, kUnits[unit]);
    else if (whole < 100)
        std::swprintf(text, std::size(text), L"%llu%lc%u %ls", whole, separator, fraction / 10, kUnits[unit]);
    else
        std::swprintf(text, std::size(text), L"%llu %ls", whole, kUnits[unit]);
    return text;
}

} // namespace

LPWSTR StrFormatByteSizeW(LONGLONG qdw, LPWSTR pszBuf, UINT cchBuf) {
    if (!pszBuf || cchBuf == 0)
        return nullptr;
    const std::wstring text = FormatByteSize(qdw < 0 ? 0 : static_cast<ULONGLONG>(qdw));
    // One place is kept for the terminator; the zero check above keeps cchBuf - 1 from wrapping.
    const std::size_t length = std::min<std::size_t>(text.size(), cchBuf - 1);
    std::copy_n(text.begin(), length, pszBuf);
    pszBuf[length] = L'\0';
    return pszBuf;
}
