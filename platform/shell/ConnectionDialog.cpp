/*
 * Collects a share, a user and a password in a modal dialog and hands them to WNetAddConnection2W.
 * WNetConnectionDialog turns away types other than disk shares, then runs one ConnectionDialog,
 * whose Handle receives the messages while Run waits. The answer travels in m_result, not in the
 * value given to EndDialog: it starts as (DWORD)-1, Connect overwrites it, and Cancel leaves it
 * alone.
 */
#include "platform/shell/ConnectionDialog.h"

#include "platform/base/WinError.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/kernel/LastError.h"
#include "platform/net/Net.h"

#include <algorithm>
#include <string>

namespace platform::shell {
namespace {

std::vector<BYTE> ConnectionDialogTemplate() {
    // The order is the tab order, and a label's & key moves the focus to the control after it, so
    // each label has to stay right before its edit box.
    const controls::DialogControl controls[] = {
        {L"Static", L"&Share:", 0xFFFF, SS_LEFT, 7, 9, 50, 8},
        {L"Edit", L"", kConnectionShareId, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, 60, 7, 150,
         12},
        {L"Static", L"Example: \\\\server\\share", 0xFFFF, SS_LEFT, 60, 22, 150, 8},
        {L"Static", L"&User name:", 0xFFFF, SS_LEFT, 7, 39, 50, 8},
        {L"Edit", L"", kConnectionUserId, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, 60, 37, 150,
         12},
        {L"Static", L"&Password:", 0xFFFF, SS_LEFT, 7, 57, 50, 8},
        {L"Edit", L"", kConnectionPasswordId,
         ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_GROUP | WS_TABSTOP, 60, 55, 150, 12},
        {L"Button", L"Connect", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 106, 76, 50, 14},
        {L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 160, 76, 50, 14},
    };
    return controls::StandardDialogTemplate(L"Connect Network Share", 217, 97, controls);
}

std::wstring ItemText(HWND dialog, int id) {
    const HWND item = GetDlgItem(dialog, id);
    // The length leaves out the terminator, hence the extra character; the resize then cuts to
    // what was copied. "abc" takes a buffer of 4 and ends at size 3, an empty box a buffer of 1
    // and size 0.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

DWORD ConnectionDialog::Run(HWND owner) {
    // Clears what an earlier call left, so that a -1 from RunModal with no error set falls back on
    // ERROR_NOT_ENOUGH_MEMORY instead of reporting a stale code.
    SetLastError(0);
    if (RunModal(ConnectionDialogTemplate(), owner) == -1)
        return GetLastError() ? GetLastError() : static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY);
    return m_result;
}

INT_PTR ConnectionDialog::Handle(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // The share box starts empty, so Connect starts disabled; the EN_CHANGE branch below
        // switches it with the text.
        EnableWindow(GetDlgItem(m_hwnd, IDOK), FALSE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            Connect();
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(m_hwnd, IDCANCEL);
        } else if (LOWORD(wParam) == kConnectionShareId && HIWORD(wParam) == EN_CHANGE) {
            EnableWindow(GetDlgItem(m_hwnd, IDOK),
                         GetWindowTextLengthW(GetDlgItem(m_hwnd, kConnectionShareId)) > 0);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// The dialog ends with the connection's answer, which its caller shows when it is an error.
void ConnectionDialog::Connect() {
    std::wstring share = ItemText(m_hwnd, kConnectionShareId);
    const std::wstring user = ItemText(m_hwnd, kConnectionUserId);
    std::wstring password = ItemText(m_hwnd, kConnectionPasswordId);
    // "\\server\share\" names the share as well.
    while (share.size() > 2 && share.back() == L'\\')
        share.pop_back();
    NETRESOURCEW resource{};
    resource.dwType = RESOURCETYPE_DISK;
    // The structure borrows share's buffer, so share must outlive the call and keep its size from
    // here on.
    resource.lpRemoteName = share.data();
    const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // The password comes before the user name in this call. A failure is kept in m_result too, and
    // the dialog still closes.
    m_result = WNetAddConnection2W(&resource, password.c_str(), user.c_str(), 0);
    SetCursor(cursor);
    // The password lives no longer than it must.
    std::fill(password.begin(), password.end(), L'\0');
    EndDialog(m_hwnd, IDOK);
}

} // namespace platform::shell

DWORD WNetConnectionDialog(HWND hwnd, DWORD dwType) {
    if (dwType != RESOURCETYPE_DISK)
        return ERROR_INVALID_PARAMETER;
    platform::shell::ConnectionDialog dialog;
    return dialog.Run(hwnd);
}
