#include "ui/frames/PrintPreviewToolBar.h"

#include "platform/afx/FrameWnd.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/foundation/LocalResource.h"

IMPLEMENT_DYNAMIC(CQXVPPrintPreviewToolBar, CQXVPToolBar)

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPPrintPreviewToolBar, CQXVPToolBar)
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()
// clang-format on

INT_PTR CQXVPPrintPreviewToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    CQXVPLocalResource locaRes;
    return CQXVPToolBar::OnToolHitTest(point, pTI);
}

void CQXVPPrintPreviewToolBar::OnDestroy() {
    if (auto* pSite = dynamic_cast<CQXVPDockSiteFrame*>(GetTopLevelFrame()))
        pSite->GetDockManager()->RemoveControlBar(this, FALSE, FALSE);
    CQXVPToolBar::OnDestroy();
}

void CQXVPPrintPreviewToolBar::OnContextMenu(CWnd*, CPoint) {
    // The preview's bar offers no bar menu: there is nothing to show or hide while it is up.
}
