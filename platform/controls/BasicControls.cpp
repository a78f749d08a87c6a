#include "platform/controls/BasicControls.h"

#include "platform/controls/Button.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Static.h"

#include <mutex>

namespace platform::controls {

namespace {

void Register(LPCWSTR name, WNDPROC proc) {
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

} // namespace

void RegisterBasicControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        Register(L"Button", &ControlProc<Button>);
        Register(L"Static", &ControlProc<Static>);
        Register(L"Edit", &ControlProc<Edit>);
    });
}

void NotifyCommand(HWND hwnd, UINT code) {
    HWND parent = GetParent(hwnd);
    if (parent != nullptr) {
        const auto id = static_cast<WORD>(GetDlgCtrlID(hwnd));
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
    }
}

} // namespace platform::controls
