#pragma once
// Finding a file by its bare name along a list of folders, as the system looks for a program: the
// folders of the given list (separated by ':'), or of the PATH environment variable when none is
// given. Only absolute folders are searched: an empty or relative entry would mean wherever the
// program happens to stand, which a name typed by the user must not depend on.

#include "platform/base/WinTypes.h"

// The first regular file named lpFileName (with lpExtension, such as L".sh", appended when the name
// has no extension of its own) in the folders. Copies its full path and a terminator and returns
// the path's length; when the buffer is too small, returns the length it needs, terminator
// included, and copies nothing. 0 with ERROR_FILE_NOT_FOUND when no folder has it, and with
// ERROR_INVALID_PARAMETER for an empty name or one that holds a '/'. lpFilePart, when given, points
// at the name within the buffer.
DWORD SearchPathW(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension, DWORD nBufferLength,
                  LPWSTR lpBuffer, LPWSTR* lpFilePart);
