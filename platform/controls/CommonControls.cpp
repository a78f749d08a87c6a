#include "platform/controls/CommCtrl.h"

#include "platform/controls/ControlWindow.h"
#include "platform/controls/Header.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"

#include <mutex>

namespace {

void RegisterControl(LPCWSTR name, WNDPROC proc, UINT style) {
    WNDCLASSW wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

} // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    if (picce == nullptr || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        return FALSE;
    }
    // The list view makes a header of its own, so one flag brings both classes.
    if ((picce->dwICC & ICC_LISTVIEW_CLASSES) != 0) {
        static std::once_flag once;
        std::call_once(once, [] {
            using namespace platform::controls;
            RegisterControl(WC_HEADERW, &ControlProc<Header>, CS_DBLCLKS);
            RegisterControl(WC_LISTVIEWW, &ControlProc<ListView>, CS_DBLCLKS);
        });
    }
    if ((picce->dwICC & ICC_TREEVIEW_CLASSES) != 0) {
        static std::once_flag once;
        std::call_once(once, [] {
            using namespace platform::controls;
            RegisterControl(WC_TREEVIEWW, &ControlProc<TreeView>, CS_DBLCLKS);
        });
    }
    // The window system's own list classes have no flag of their own; until the window system
    // registers them at start-up, any request for controls brings them too.
    RegisterListControls();
    return TRUE;
}

void InitCommonControls() {
    const INITCOMMONCONTROLSEX all{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&all);
}
