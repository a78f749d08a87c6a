/*
 * Registers the window classes of the list box, the dropped list and the combo box once per
 * process, which has to happen before a window of any of them is created.
 */
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/ListBox.h"

#include <mutex>

namespace {

void RegisterOne(LPCWSTR name, WNDPROC proc, UINT style) {
    WNDCLASSW wc{};
    // Without CS_DBLCLKS a second click would arrive as another button-down message, and the
    // double-click handling would not run.
    wc.style = style | CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

} // namespace

void RegisterListControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace platform::controls;
        RegisterOne(WC_LISTBOXW, &ControlProc<ListBox>, 0);
        RegisterOne(WC_COMBOLBOXW, &ControlProc<ListBox>, CS_SAVEBITS);
        RegisterOne(WC_COMBOBOXW, &ControlProc<ComboBox>, 0);
    });
}
