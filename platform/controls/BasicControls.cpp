/*
 * Ties the system's control class names to the C++ classes that run them, and carries the
 * controls' notifications to a receiving window.
 */
#include "platform/controls/BasicControls.h"

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Static.h"

#include <mutex>

namespace platform::controls {

void RegisterBasicControls() {
    static std::once_flag once;
    // Threads that arrive during the first call wait until it has finished, so all classes exist
    // on return.
    std::call_once(once, [] {
        RegisterControlClass(L"Button", &ControlProc<Button>, CS_DBLCLKS);
        RegisterControlClass(L"Static", &ControlProc<Static>, CS_DBLCLKS);
        RegisterControlClass(L"Edit", &ControlProc<Edit>, CS_DBLCLKS, IDC_IBEAM);
        RegisterControlClass(WC_LISTBOXW, &ControlProc<ListBox>, CS_DBLCLKS);
        // The dropped list is an ordinary ListBox under its own class name.
        RegisterControlClass(WC_COMBOLBOXW, &ControlProc<ListBox>, CS_DBLCLKS | CS_SAVEBITS);
        RegisterControlClass(WC_COMBOBOXW, &ControlProc<ComboBox>, CS_DBLCLKS);
        RegisterControlClass(L"ScrollBar", &ControlProc<ScrollBar>, CS_DBLCLKS);
    });
}

void NotifyCommand(HWND hwnd, UINT code, HWND to) {
    if (to == nullptr) {
        to = GetParent(hwnd);
    }
    if (to != nullptr) {
        const auto id = static_cast<WORD>(GetDlgCtrlID(hwnd));
        // The id shares wParam with the code, so just its low 16 bits arrive. The send returns
        // after the receiver has handled it.
        SendMessageW(to, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
    }
}

} // namespace platform::controls
