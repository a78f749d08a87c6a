/*
 * Gives each thread its own last error, so a failure on one thread leaves the code that another is
 * about to read alone. Folder lookups settle two errno values themselves before the shared mapping
 * is asked.
 */
#include "platform/kernel/LastError.h"

#include "platform/base/OsError.h"

#include <cerrno>

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() {
    return t_lastError;
}

void SetLastError(DWORD dwErrCode) {
    t_lastError = dwErrCode;
}

namespace platform::kernel {

DWORD ErrorFromErrno(int err, ErrnoContext context) {
    if (context == ErrnoContext::Folder) {
        if (err == ENOENT)
            return ERROR_PATH_NOT_FOUND;
        // A file where a folder was expected.
        if (err == ENOTDIR)
            return ERROR_DIRECTORY;
    }
    return static_cast<DWORD>(platform::OsErrorFromErrno(err));
}

DWORD SetLastErrorFromErrno(int err, ErrnoContext context) {
    const DWORD code = ErrorFromErrno(err, context);
    SetLastError(code);
    return code;
}

} // namespace platform::kernel
