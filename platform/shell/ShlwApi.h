#pragma once
// The shell's small helpers the program calls.

#include "platform/base/WinTypes.h"

// A size as the shell shows it: "532 bytes" below 1 KB, else three significant digits of the
// largest unit of 1024 that keeps it at least 1 ("1.30 KB", "22.9 KB", "151 MB"), cut, never
// rounded up, with the C library's decimal point. Written into the buffer, cut to fit; answers
// the buffer, or null without one. A negative size is shown as 0.
LPWSTR StrFormatByteSizeW(LONGLONG qdw, LPWSTR pszBuf, UINT cchBuf);
