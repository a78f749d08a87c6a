/*
 * Records the enable answer and passes it to the colour bar's cells.
 */
#include "ui/controls/ColorCCmdUI.h"

#include "ui/controls/ColorBar.h"

void CQXVPColorCCmdUI::Enable(BOOL bOn) {
    m_bEnableChanged = TRUE;
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPColorBar, m_pOther))
        pBar->EnableCells(bOn);
}
