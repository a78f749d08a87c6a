/*
 * Takes a toolbar out of the shared settings; a bar they do not hold leaves them unchanged.
 */
#include "ui/toolbars/ToolBarSettings.h"

#include "ui/toolbars/ToolBar.h"

void QXVToolBarSettings::Forget(CQXVPToolBar* pToolBar) {
    if (POSITION pos = lstAllToolbars.Find(pToolBar))
        lstAllToolbars.RemoveAt(pos);
    if (pLastHookedToolbar == pToolBar)
        pLastHookedToolbar = nullptr;
    if (pSelectedToolbar == pToolBar)
        pSelectedToolbar = nullptr;
}
