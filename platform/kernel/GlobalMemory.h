#pragma once
// The global heap: the blocks that the clipboard and drag and drop hand between owners. A fixed
// block's handle is its address; a moveable block has a handle of its own that GlobalLock turns
// into the address, counting locks. A made-up or freed handle fails with ERROR_INVALID_HANDLE.

#include "platform/base/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = GMEM_SHARE;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// A moveable block's lock count goes up by one; a fixed block has none.
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block stays locked; FALSE with no error when the count reached zero, FALSE with
// ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL hMem);
// The size asked for; 0 with ERROR_INVALID_HANDLE for a handle that names no block.
SIZE_T GlobalSize(HGLOBAL hMem);
// Grows or shrinks the block, keeping its contents (and zeroing what it gains with GMEM_ZEROINIT).
// A locked block, or a fixed one without GMEM_MOVEABLE in uFlags, may shrink but not move.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// The handle of the block at that address.
HGLOBAL GlobalHandle(LPCVOID pMem);
// Null on success; the handle again, with ERROR_INVALID_HANDLE, when it names no block.
HGLOBAL GlobalFree(HGLOBAL hMem);
