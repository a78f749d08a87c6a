#pragma once
// The local heap calls through which system functions hand out buffers that the caller frees
// (FormatMessageW with FORMAT_MESSAGE_ALLOCATE_BUFFER).

#include "platform/base/WinTypes.h"

using HLOCAL = HANDLE;

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// Only fixed memory exists: the handle is the address.
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
// nullptr on success, the block on failure, as the caller's "if (LocalFree(p))" check expects.
HLOCAL LocalFree(HLOCAL hMem);
