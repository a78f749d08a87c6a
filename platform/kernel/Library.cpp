/*
 * Refuses every module request with a fixed error, reports a fixed system version and scales
 * integers through 64-bit arithmetic. Nothing is kept between calls.
 */
#include "platform/kernel/Library.h"

#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"

#include <cstdint>
#include <cwchar>

HMODULE LoadLibraryW(LPCWSTR) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE LoadLibraryA(LPCSTR) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE, LPCSTR) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

BOOL FreeLibrary(HMODULE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = L'\0';
    return TRUE;
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0)
        return -1;
    // Two 32-bit factors give at most 2^62 in magnitude, so the product cannot overflow.
    const std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
    const bool negative = (product < 0) != (nDenominator < 0);
    const std::uint64_t magnitude =
        product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    // Widening before the negation lets the lowest int have a positive magnitude.
    const std::uint64_t divisor =
        nDenominator < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(nDenominator))
                         : static_cast<std::uint64_t>(nDenominator);
    // Half the divisor is added to the magnitude, so halves move away from zero: 5 * 1 / 2 gives
    // (5 + 1) / 2 = 3, and -5 gives -3.
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    // The negative side reaches one further, to the lowest int.
    if (quotient > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return -1;
    return negative ? static_cast<int>(0 - static_cast<std::int64_t>(quotient)) : static_cast<int>(quotient);
}
