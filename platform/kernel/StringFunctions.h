#pragma once
// The system's small string calls on wide text. Comparisons are ordinal, after lower-casing for
// the case-insensitive one, so that they do not depend on the process locale.

#include "platform/base/WinTypes.h"

int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2); // a null string sorts before every other
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
int lstrlenW(LPCWSTR lpString); // 0 for null

LPWSTR CharNextW(LPCWSTR lpsz);                    // stays on the terminator
LPWSTR CharPrevW(LPCWSTR lpszStart, LPCWSTR lpsz); // stays on the start

// Converts the string in place and returns it. A "pointer" whose value fits in 16 bits is a
// single character to convert, returned the same way.
LPWSTR CharUpperW(LPWSTR lpsz);
LPWSTR CharLowerW(LPWSTR lpsz);
