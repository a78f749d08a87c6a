/*
 * Translates POSIX errno values into Windows error codes, so that callers of system calls can
 * report failures in Windows terms. The mapping loses detail, as several errno values share one
 * code, and it cannot be reversed.
 */
#include "platform/base/OsError.h"

#include "platform/base/WinError.h"

#include <cerrno>

namespace platform {

LONG OsErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        // A component on the way is a file, so the path as a whole does not exist.
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    // An exhausted quota is reported like a full disk, since either way no more can be written.
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EFBIG:
        return ERROR_FILE_TOO_LARGE;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    // EIO can also come from a failed write, but it is reported as a read fault all the same.
    case EIO:
        return ERROR_READ_FAULT;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY:
        return ERROR_BUSY;
    // On Linux EWOULDBLOCK equals EAGAIN, so it lands here too, and a separate case for it would
    // not compile.
    case EAGAIN:
        return ERROR_SHARING_VIOLATION;
    case ENOTSUP:
        return ERROR_NOT_SUPPORTED;
    case ETIMEDOUT:
        return ERROR_TIMEOUT;
    case EHOSTUNREACH:
    case ENETUNREACH:
        return ERROR_HOST_UNREACHABLE;
    case ENODEV:
    case ENXIO:
        return ERROR_NOT_READY;
    case ECANCELED:
        return ERROR_OPERATION_ABORTED;
    case EPIPE:
        return ERROR_BROKEN_PIPE;
    case EXDEV:
        return ERROR_NOT_SUPPORTED;
    // An unlisted value still maps to an error, so a failure is not taken for success.
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

} // namespace platform
