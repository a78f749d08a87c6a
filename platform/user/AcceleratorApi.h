#pragma once
// Accelerator tables: made from entries or loaded from RT_ACCELERATOR resources, copied out and
// destroyed. Translating key messages through them comes with input. Calls on a destroyed or
// made-up handle fail with ERROR_INVALID_ACCEL_HANDLE.

#include "platform/user/ResourceTypes.h"

// Reads the resource's 8-byte entries (flags, key, command, padding) up to the one flagged 0x80.
// Every call makes a table of its own.
HACCEL LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR lpTableName);
HACCEL CreateAcceleratorTableW(LPACCEL paccel, int cAccel);
// A null lpAccelDst returns the number of entries; otherwise copies up to cAccelEntries of them
// (the pad byte of each written as 0) and returns the number copied.
int CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
