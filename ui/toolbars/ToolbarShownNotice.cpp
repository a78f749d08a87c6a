/*
 * Keeps a single listener for the whole program and passes it each call of Tell; Install returns
 * the old one, so that a caller can put it back.
 */
#include "ui/toolbars/ToolbarShownNotice.h"

namespace {

// Returned by reference, so Install can assign to it.
CQXVPToolbarShownNotice::Listener& InstalledShownListener() {
    static CQXVPToolbarShownNotice::Listener listener = nullptr;
    return listener;
}

} // namespace

void CQXVPToolbarShownNotice::Tell(CQXVPToolBar* pToolBar, BOOL bShow) {
    if (const Listener listener = InstalledShownListener())
        listener(pToolBar, bShow);
}

CQXVPToolbarShownNotice::Listener CQXVPToolbarShownNotice::Install(Listener listener) {
    const Listener previous = InstalledShownListener();
    InstalledShownListener() = listener;
    return previous;
}
