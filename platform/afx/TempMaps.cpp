/*
 * Counts nested locks on the current thread's temporary wrapper objects; the unlock that brings
 * the count to zero deletes them if asked.
 */
#include "platform/afx/AfxWin.h"
#include "platform/afx/Menu.h"
#include "platform/afx/ThreadState.h"
#include "platform/gdi/GdiObject.h"

void AfxLockTempMaps() {
    ++platform::afx::CurrentThreadState().tempMapLock;
}

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps) {
    auto& state = platform::afx::CurrentThreadState();
    // An unlock without a lock stops at the first test, so the count never goes negative.
    if (state.tempMapLock == 0 || --state.tempMapLock != 0) {
        return FALSE;
    }
    if (bDeleteTemps) {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        platform::gdi::DeleteTempGdiObjects();
    }
    return TRUE;
}
