#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

void QXVCleanUp() {
    GlobalDataInstance().CleanUp();
    CQXVPVisualManager* pManager = CQXVPVisualManager::GetCurrent();
    if (pManager != nullptr && pManager->autoCreated)
        delete pManager;
}
