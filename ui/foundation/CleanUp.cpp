#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

void QXVCleanUp() {
    GlobalDataInstance().CleanUp();
    CQXVPGlyphImages::CleanUp();
    CQXVPVisualManager* pManager = CQXVPVisualManager::GetCurrent();
    if (pManager != nullptr && pManager->autoCreated)
        delete pManager;
}
