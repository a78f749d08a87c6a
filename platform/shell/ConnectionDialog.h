#pragma once
// The dialog that connects a network share: the share's name ("\\server\share"), and the user
// and password to log in with (both empty: the user's own credentials). Connect connects it
// through WNetAddConnection2W and ends the dialog with that call's answer; Cancel ends it with -1.

#include "platform/controls/StandardDialog.h"

// A modal dialog owned by the window (none: no owner) for disk shares (RESOURCETYPE_DISK):
// NO_ERROR once connected, (DWORD)-1 when cancelled, else the error of the connection.
DWORD WNetConnectionDialog(HWND hwnd, DWORD dwType);

namespace platform::shell {

// The controls, by their ids.
constexpr WORD kConnectionShareId = 0x0500;
constexpr WORD kConnectionUserId = 0x0501;
constexpr WORD kConnectionPasswordId = 0x0502;

class ConnectionDialog : public controls::StandardDialog {
public:
    DWORD Run(HWND owner);

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Connect();

    DWORD m_result = static_cast<DWORD>(-1);
};

} // namespace platform::shell
