/*
 * Registers the window classes of the common controls when a program asks for them.
 * InitCommonControlsEx takes a set of flag bits and, for those it knows, hands the control type,
 * class name and style to RegisterOnce, which does the work through RegisterControlClass. A window
 * of such a class can be made only once the class has been registered.
 */
#include "platform/controls/CommCtrl.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/Header.h"
#include "platform/controls/IPAddress.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Progress.h"
#include "platform/controls/ReBar.h"
#include "platform/controls/Tab.h"
#include "platform/controls/ToolTip.h"
#include "platform/controls/Trackbar.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/UpDown.h"

#include <mutex>

namespace {

// Registers T's class the first time it is asked for.
template <class T> void RegisterOnce(LPCWSTR name, UINT style) {
    // Each T gets its own flag, so a class is registered once however often its bit comes in, from
    // several threads too; the first call's name and style are the ones that count.
    static std::once_flag once;
    std::call_once(once, [&] {
        platform::controls::RegisterControlClass(name, &platform::controls::ControlProc<T>, style);
    });
}

} // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    // The size must match exactly; a null or mismatched structure registers nothing.
    if (picce == nullptr || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        return FALSE;
    }
    // The list view makes a header of its own, so one flag brings both classes.
    if ((picce->dwICC & ICC_LISTVIEW_CLASSES) != 0) {
        RegisterOnce<platform::controls::Header>(WC_HEADERW, CS_DBLCLKS);
        RegisterOnce<platform::controls::ListView>(WC_LISTVIEWW, CS_DBLCLKS);
    }
    if ((picce->dwICC & ICC_TREEVIEW_CLASSES) != 0) {
        RegisterOnce<platform::controls::TreeView>(WC_TREEVIEWW, CS_DBLCLKS);
    }
    // The tooltip comes with the bars and the tabs, which show tips.
    if ((picce->dwICC & (ICC_BAR_CLASSES | ICC_TAB_CLASSES)) != 0) {
        RegisterOnce<platform::controls::ToolTip>(TOOLTIPS_CLASSW, CS_SAVEBITS);
    }
    if ((picce->dwICC & ICC_BAR_CLASSES) != 0) {
        RegisterOnce<platform::controls::Trackbar>(TRACKBAR_CLASSW, 0);
    }
    if ((picce->dwICC & ICC_PROGRESS_CLASS) != 0) {
        RegisterOnce<platform::controls::Progress>(PROGRESS_CLASSW, 0);
    }
    if ((picce->dwICC & ICC_UPDOWN_CLASS) != 0) {
        RegisterOnce<platform::controls::UpDown>(UPDOWN_CLASSW, 0);
    }
    if ((picce->dwICC & ICC_TAB_CLASSES) != 0) {
        RegisterOnce<platform::controls::Tab>(WC_TABCONTROLW, CS_DBLCLKS);
    }
    if ((picce->dwICC & ICC_COOL_CLASSES) != 0) {
        RegisterOnce<platform::controls::ReBar>(REBARCLASSNAMEW, 0);
    }
    // The address control's fields are the window system's edits.
    if ((picce->dwICC & ICC_INTERNET_CLASSES) != 0) {
        // Runs on each request with this bit, since no once flag guards it here, and comes first
        // so that the edits are there before an address window needs them.
        platform::controls::RegisterBasicControls();
        RegisterOnce<platform::controls::IPAddress>(WC_IPADDRESSW, 0);
    }
    return TRUE;
}

void InitCommonControls() {
    const INITCOMMONCONTROLSEX all{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&all);
}
