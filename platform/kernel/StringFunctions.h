#pragma once
// The system's small string calls on wide text. Comparisons are ordinal, after lower-casing for
// the case-insensitive one, so that they do not depend on the process locale.

#include "platform/base/WinTypes.h"

int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2); // a null string sorts before every other
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
int lstrlenW(LPCWSTR lpString); // 0 for null

LPWSTR CharNextW(LPCWSTR lpsz);                    // stays on the terminator
LPWSTR CharPrevW(LPCWSTR lpszStart, LPCWSTR lpsz); // stays on the start

// Converts the string in place and returns it; null stays null. These take strings only: with a
// 32-bit wchar_t a character may be any value up to 0x10FFFF, which cannot be told from a pointer,
// so one character is converted by platform::text::ToUpper and ToLower.
LPWSTR CharUpperW(LPWSTR lpsz);
LPWSTR CharLowerW(LPWSTR lpsz);
