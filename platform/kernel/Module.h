#pragma once
// The program's own file.

#include "platform/base/WinTypes.h"

// Only the program itself (hModule null) is known. A buffer too small receives the path cut to
// nSize - 1 characters and terminated, and the call returns nSize with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
