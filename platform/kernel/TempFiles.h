#pragma once
// The temporary folder and unique file names in it.

#include "platform/base/WinTypes.h"

// $TMPDIR when set, else "/tmp", always ending with '/'. Returns the length without the
// terminator, or the size needed including it when nBufferLength is too small.
DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);

// Writes lpPathName + up to three characters of the prefix + the number in hexadecimal + ".tmp"
// into lpTempFileName (MAX_PATH characters). With uUnique 0 the number is chosen and the file
// created empty and exclusively, trying the next number while one is taken; otherwise the name
// of uUnique's low 16 bits is only formed. Returns the number used, or 0 with the last error.
UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName);
