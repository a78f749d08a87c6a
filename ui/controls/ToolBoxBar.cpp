/*
 * Both overrides look up the parent anew at each call and don't call the base class, so without a
 * CQXVPToolBox parent the notification ends here.
 */
#include "ui/controls/ToolBoxBar.h"

#include "ui/controls/ToolBox.h"

IMPLEMENT_DYNCREATE(CQXVPToolBoxBar, CQXVPOutlookBar)

void CQXVPToolBoxBar::OnActiveTabChanged(int iTab) {
    if (auto* pToolBox = DYNAMIC_DOWNCAST(CQXVPToolBox, GetParent()))
        pToolBox->OnPageActivated(iTab);
}

void CQXVPToolBoxBar::OnScrollPage(BOOL bDown) {
    if (auto* pToolBox = DYNAMIC_DOWNCAST(CQXVPToolBox, GetParent()))
        pToolBox->OnScrollPage(bDown);
}
