/*
 * Forwards drawing to a single function pointer kept in a function-local static, which Install
 * swaps.
 */
#include "ui/toolbars/UserToolIcon.h"

namespace {

CQXVPUserToolIcon::Drawer& InstalledDrawer() {
    static CQXVPUserToolIcon::Drawer drawer = nullptr;
    return drawer;
}

} // namespace

BOOL CQXVPUserToolIcon::Draw(UINT uiCmd, CDC* pDC, const CRect& rectImage) {
    // With no drawer installed the answer is FALSE and pDC stays untouched.
    const Drawer drawer = InstalledDrawer();
    return drawer != nullptr && drawer(uiCmd, pDC, rectImage);
}

CQXVPUserToolIcon::Drawer CQXVPUserToolIcon::Install(Drawer drawer) {
    const Drawer previous = InstalledDrawer();
    InstalledDrawer() = drawer;
    return previous;
}
