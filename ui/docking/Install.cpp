/*
 * Registers two docking callbacks with the framework, guarded by a static flag.
 */
#include "ui/docking/Install.h"

#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/TabbedControlBar.h"
#include "ui/foundation/FrameworkSteps.h"

#include <utility>

void QXVInstallDocking() {
    static bool bInstalled = false;
    // The exchange sets the flag before registering, so even a nested call returns here.
    if (std::exchange(bInstalled, true))
        return;
    CQXVPFrameworkSteps::Register(QXVStepRun::LookChanged, 0, &CQXVPTabbedControlBar::ResetTabs);
    CQXVPFrameworkSteps::Register(QXVStepRun::RedrawAll, qxvredraw::kMiniFrames,
                                  &CQXVPMiniFrameWnd::RedrawAll);
}
