/*
 * Keeps one opener pointer for the whole program, null at first, and passes each request on to it.
 */
#include "ui/frames/CustomizeSheetOpener.h"

namespace {

CQXVPCustomizeSheetOpener::Opener theSheetOpener = nullptr;

} // namespace

BOOL CQXVPCustomizeSheetOpener::Open(CFrameWnd* pFrame) {
    return theSheetOpener != nullptr ? theSheetOpener(pFrame) : FALSE;
}

CQXVPCustomizeSheetOpener::Opener CQXVPCustomizeSheetOpener::Install(Opener opener) {
    const Opener previous = theSheetOpener;
    theSheetOpener = opener;
    return previous;
}
