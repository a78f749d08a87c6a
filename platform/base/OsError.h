#pragma once
// The platform's error code (ERROR_...) for a POSIX errno value, for calls on files. Callers that
// know they asked for a folder refine the "not found" cases themselves.

#include "platform/base/WinTypes.h"

namespace platform {
LONG OsErrorFromErrno(int errnoValue);
} // namespace platform
