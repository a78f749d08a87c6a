#pragma once
// An opener that started but failed. The desktop's opener is started for an entry and the call
// returns at once; when it then ends with a status other than 0 (no application for the type, no
// browser), the owner window given to ShellExecuteEx is posted OpenerFailedMessage(), its wParam
// naming the failure, which the window takes once with TakeOpenerFailure and tells the user of.
// Thread-safe: failures are posted from the launcher's reaping thread.

#include "platform/base/WinTypes.h"

#include <optional>
#include <string>

namespace platform::shell {

struct OpenerFailure {
    std::wstring file;      // the entry as the caller named it
    int status = 0;         // the opener's exit status
    std::wstring errorLine; // the first line it wrote to its standard error, if any

    // Why nothing opened, as a sentence for the user.
    std::wstring Reason() const;
};

UINT OpenerFailedMessage();

// Keeps the failure for the owner and posts it there; a failure whose owner is gone is dropped.
void PostOpenerFailure(HWND owner, OpenerFailure failure);

// The failure the message names, once; none when it was taken already.
std::optional<OpenerFailure> TakeOpenerFailure(WPARAM id);

} // namespace platform::shell
