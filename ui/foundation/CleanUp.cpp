#include "ui/foundation/FrameworkSteps.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"

namespace {

void DeleteMadeLook() {
    CQXVPVisualManager* pManager = CQXVPVisualManager::GetCurrent();
    if (pManager != nullptr && pManager->autoCreated)
        delete pManager;
}

// The foundation's own part of the clean-up, between the steps of the folders above it. The shared
// strip state goes last of the image work: the glyph set's clean-up may make its stores, which
// share it.
const QXVStepRegistration cleanUpGlobalData{QXVStepRun::CleanUp, qxvcleanup::kGlobalData,
                                            [] { GlobalDataInstance().CleanUp(); }};
const QXVStepRegistration cleanUpGlyphImages{QXVStepRun::CleanUp, qxvcleanup::kGlyphImages,
                                             &CQXVPGlyphImages::CleanUp};
const QXVStepRegistration cleanUpSharedImages{QXVStepRun::CleanUp, qxvcleanup::kSharedImages,
                                              &CQXVPToolBarImages::CleanUpShared};
const QXVStepRegistration cleanUpLook{QXVStepRun::CleanUp, qxvcleanup::kLook, &DeleteMadeLook};

} // namespace

void QXVCleanUp() {
    CQXVPFrameworkSteps::Run(QXVStepRun::CleanUp);
}
