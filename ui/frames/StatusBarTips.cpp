/*
 * Connects the panes with command updating and tooltips. The update pass presents each pane to the
 * command handlers under its own id, while the tooltip control holds a tool for each pane that has
 * both a tip and an area. Tools are registered with fixed rectangles, so UpdateTooltips has to run
 * again once panes move.
 */
#include "ui/frames/StatusBar.h"

#include "platform/afx/FrameWnd.h"
#include "ui/docking/ToolTipRelay.h"
#include "ui/frames/StatusCmdUI.h"

#include <cstdlib>
#include <cwchar>

void CQXVPStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CQXVStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[static_cast<size_t>(i)]->nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CQXVPStatusBar::PreTranslateMessage(MSG* pMsg) {
    RelayBarInputToToolTip(m_ToolTip, pMsg);
    return CQXVPControlBar::PreTranslateMessage(pMsg);
}

void CQXVPStatusBar::UpdateTooltips() {
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        // Pane 0 is tool 1, as the ids start at 1. The old tool is deleted first, which also drops
        // it for a pane whose tip has become empty.
        const auto nTool = static_cast<UINT_PTR>(i + 1);
        m_ToolTip.DelTool(this, nTool);
        const QXVP_STATUSPANE& pane = *m_panes[static_cast<size_t>(i)];
        if (!pane.strToolTip.IsEmpty() && !pane.rect.IsRectEmpty())
            m_ToolTip.AddTool(this, pane.strToolTip, pane.rect, nTool);
    }
}

INT_PTR CQXVPStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    const INT_PTR nChild = CQXVPControlBar::OnToolHitTest(point, pTI);
    if (nChild >= 0)
        return nChild;
    const QXVP_STATUSPANE* pPane = HitTest(point);
    if (pPane == nullptr || pPane->strToolTip.IsEmpty())
        return -1;
    if (pTI != nullptr) {
        // The text is a heap copy that the receiver of pTI has to free.
        pTI->lpszText = ::wcsdup(pPane->strToolTip);
        pTI->rect = pPane->rect;
        pTI->hwnd = m_hWnd;
        pTI->uId = 0;
    }
    return static_cast<INT_PTR>(pPane->nID);
}
