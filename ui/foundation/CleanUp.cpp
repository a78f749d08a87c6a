/*
 * Has CQXVPFrameworkSteps run its steps for the clean-up stage.
 */
#include "ui/foundation/FrameworkSteps.h"
#include "ui/foundation/GlobalData.h"

void QXVCleanUp() {
    CQXVPFrameworkSteps::Run(QXVStepRun::CleanUp);
}
