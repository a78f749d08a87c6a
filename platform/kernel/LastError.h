#pragma once
// The calling thread's last error, and the translation of the C library's errno values into the
// error codes the program compares against.

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

namespace platform::kernel {

// What the failed call was looking for: the same errno means different things for a file that
// is missing and for a folder on the way to it that is missing.
enum class ErrnoContext {
    File,   // the last component names the object the caller wanted
    Folder, // the path names a folder to open or list
};

DWORD ErrorFromErrno(int err, ErrnoContext context = ErrnoContext::File);

// Sets the last error from errno and returns it, for the common "fail and say why" exit.
DWORD SetLastErrorFromErrno(int err, ErrnoContext context = ErrnoContext::File);

} // namespace platform::kernel
