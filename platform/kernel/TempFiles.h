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

namespace platform::kernel {

// A file in the folder that no name leads to, open for reading and writing (close-on-exec): it is
// gone once its descriptor closes, however the process ends. Where the folder's file system makes
// no such file, one is made under a name of the prefix, this process's id and a random part, and
// unlinked at once; a process killed in between leaves it for DeleteTempFilesOfEndedProcesses. The
// descriptor, or -1 with the last error.
int CreateUnnamedTempFile(LPCWSTR lpPathName, LPCWSTR lpPrefixString);

// Deletes the files of the folder named as CreateUnnamedTempFile names them whose process no longer
// runs; files of running processes and names of any other form stay. The number deleted.
int DeleteTempFilesOfEndedProcesses(LPCWSTR lpPathName, LPCWSTR lpPrefixString);

} // namespace platform::kernel
