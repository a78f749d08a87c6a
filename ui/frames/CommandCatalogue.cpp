/*
 * Keeps one maker pointer for the whole program, null at first, and calls it for a new catalogue
 * on each request.
 */
#include "ui/frames/CommandCatalogue.h"

namespace {

CQXVPCommandCatalogue::Maker theCatalogueMaker = nullptr;

} // namespace

std::unique_ptr<CQXVPCommandCatalogue> CQXVPCommandCatalogue::MakeFor(CFrameWnd* pFrame) {
    return theCatalogueMaker != nullptr ? theCatalogueMaker(pFrame) : nullptr;
}

CQXVPCommandCatalogue::Maker CQXVPCommandCatalogue::Install(Maker maker) {
    const Maker previous = theCatalogueMaker;
    theCatalogueMaker = maker;
    return previous;
}
