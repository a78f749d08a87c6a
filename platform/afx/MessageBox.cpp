#include "platform/afx/MessageBox.h"

#include "platform/base/String.h"

#include <mutex>
#include <utility>

namespace {

struct HookSlot {
    std::mutex mutex;
    platform::afx::MessageBoxHook hook;
};

HookSlot& Slot() {
    static HookSlot slot;
    return slot;
}

} // namespace

namespace platform::afx {

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard lock(Slot().mutex);
    return std::exchange(Slot().hook, std::move(hook));
}

} // namespace platform::afx

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    platform::afx::MessageBoxHook hook;
    {
        std::lock_guard lock(Slot().mutex);
        hook = Slot().hook;
    }
    // Called outside the lock: the hook may show another box.
    return hook ? hook(lpszText, nType) : IDOK;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString prompt;
    prompt.LoadString(nIDPrompt);
    return AfxMessageBox(prompt.GetString(), nType, nIDHelp);
}
