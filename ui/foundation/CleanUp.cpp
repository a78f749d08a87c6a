#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/MenuSounds.h"
#include "ui/toolbars/ToolBar.h"

void QXVCleanUp() {
    // No thread of the framework may outlive its clean-up.
    EndMenuSoundThread();
    MenuHashInstance().CleanUp();
    GlobalDataInstance().CleanUp();
    if (CQXVPCommandManager* pCommandManager = GetCommandManager(); pCommandManager != nullptr)
        pCommandManager->ClearAllCmdImages();
    CQXVPToolBar::CleanUpImages();
    CQXVPGlyphImages::CleanUp();
    // Last of the image work: the glyph set's clean-up may make its stores, which share these.
    CQXVPToolBarImages::CleanUpShared();
    CQXVPVisualManager* pManager = CQXVPVisualManager::GetCurrent();
    if (pManager != nullptr && pManager->autoCreated)
        delete pManager;
}
