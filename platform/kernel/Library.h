#pragma once
// Run-time libraries, the system's version and MulDiv.
//
// No system library can be loaded here: LoadLibrary answers NULL with ERROR_MOD_NOT_FOUND, so every
// caller takes the path it has for a library that is missing. The version reported is that of the
// system the program's stored forms and looks were made for (NT 5.1).

#include "platform/base/WinTypes.h"

// The generic entry point: callers cast it to the entry point's own type.
using FARPROC = void (*)();

HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
HMODULE LoadLibraryA(LPCSTR lpLibFileName);
inline HMODULE LoadLibrary(LPCWSTR lpLibFileName) {
    return LoadLibraryW(lpLibFileName);
}
// NULL with ERROR_INVALID_HANDLE: no module is ever loaded.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
using OSVERSIONINFO = OSVERSIONINFOW;
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

// FALSE with ERROR_INSUFFICIENT_BUFFER unless dwOSVersionInfoSize is sizeof(OSVERSIONINFOW).
BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);
inline BOOL GetVersionEx(LPOSVERSIONINFOW lpVersionInformation) {
    return GetVersionExW(lpVersionInformation);
}

// nNumber * nNumerator / nDenominator through a 64-bit product, rounded half away from zero;
// -1 when the denominator is 0 or the result does not fit in 32 bits.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
