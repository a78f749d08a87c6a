#include "ui/foundation/Install.h"

#include "ui/foundation/FrameworkSteps.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"

#include <utility>

namespace {

void DeleteMadeLook() {
    CQXVPVisualManager* pManager = CQXVPVisualManager::GetCurrent();
    if (pManager != nullptr && pManager->autoCreated)
        delete pManager;
}

} // namespace

void QXVInstallFoundation() {
    static bool bInstalled = false;
    if (std::exchange(bInstalled, true))
        return;
    // The foundation's own part of the clean-up, between the steps of the folders above it. The
    // shared strip state goes last of the image work: the glyph set's clean-up may make its stores,
    // which share it.
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kGlobalData,
                                  [] { GlobalDataInstance().CleanUp(); });
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kGlyphImages, &CQXVPGlyphImages::CleanUp);
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kSharedImages,
                                  &CQXVPToolBarImages::CleanUpShared);
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kLook, &DeleteMadeLook);
}
