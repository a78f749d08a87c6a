#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"

void QXVCleanUp() {
    GlobalDataInstance().CleanUp();
    CQXVPGlyphImages::CleanUp();
    // Last of the image work: the glyph set's clean-up may make its stores, which share these.
    CQXVPToolBarImages::CleanUpShared();
    CQXVPVisualManager* pManager = CQXVPVisualManager::GetCurrent();
    if (pManager != nullptr && pManager->autoCreated)
        delete pManager;
}
