#include "ui/frames/CustomizeSheetOpener.h"

namespace {

// Constant-initialised, so an installer running among the static initialisers finds it ready.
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
