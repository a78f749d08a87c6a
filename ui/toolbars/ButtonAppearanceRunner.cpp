/*
 * Holds one process-wide function pointer, which Run calls through and Install swaps; the old
 * runner it returns lets a caller restore it later.
 */
#include "ui/toolbars/ButtonAppearanceRunner.h"

#include <utility>

namespace {

CQXVPButtonAppearanceRunner::Runner theAppearanceRunner = nullptr;

} // namespace

BOOL CQXVPButtonAppearanceRunner::Run(CQXVPToolbarButton* pButton, CQXVPToolBar* pToolBar, BOOL bMenuMode) {
    return theAppearanceRunner != nullptr && theAppearanceRunner(pButton, pToolBar, bMenuMode);
}

CQXVPButtonAppearanceRunner::Runner CQXVPButtonAppearanceRunner::Install(Runner runner) {
    return std::exchange(theAppearanceRunner, runner);
}
