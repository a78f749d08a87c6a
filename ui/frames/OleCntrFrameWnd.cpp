/*
 * Gives an OLE container's frame window docking support during in-place activation by joining
 * COleCntrFrameWnd with CQXVPFrameDocking. AttachContainer must succeed before bars are docked, as
 * it binds the window and prepares the dock site. Each change to the bars ends in RecalcLayout,
 * which also passes the new layout to the in-place frame.
 */
#include "ui/frames/OleCntrFrameWnd.h"

#include "platform/afx/OleIPFrameWnd.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/toolbars/ToolBar.h"

#include <vector>

IMPLEMENT_DYNAMIC(CQXVPOleCntrFrameWnd, COleCntrFrameWnd)

CQXVPOleCntrFrameWnd::CQXVPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame)
    : COleCntrFrameWnd(pInPlaceFrame), CQXVPFrameDocking(this) {}

// The toolbars are collected first because removing one while walking the manager's list could
// invalidate the position.
CQXVPOleCntrFrameWnd::~CQXVPOleCntrFrameWnd() {
    std::vector<CQXVPBaseControlBar*> toolbars;
    const CObList& lstBars = m_dockManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pBar = lstBars.GetNext(pos);
        if (pBar->IsKindOf(RUNTIME_CLASS(CQXVPToolBar)))
            toolbars.push_back(static_cast<CQXVPBaseControlBar*>(pBar));
    }
    for (CQXVPBaseControlBar* pBar : toolbars)
        m_dockManager.RemoveControlBar(pBar, FALSE, FALSE, FALSE);
    m_dockManager.Create(nullptr);
}

// Returns FALSE for a null or dead handle, or when Attach fails, leaving the dock site unprepared.
BOOL CQXVPOleCntrFrameWnd::AttachContainer(HWND hWndContainer) {
    if (hWndContainer == nullptr || !::IsWindow(hWndContainer) || !Attach(hWndContainer))
        return FALSE;
    PrepareDockSite();
    m_bIsAttached = TRUE;
    return TRUE;
}

void CQXVPOleCntrFrameWnd::RemoveControlBarFromDockManager(CQXVPBaseControlBar* pControlBar, BOOL bDestroy,
                                                           BOOL bAdjustLayout, BOOL bAutoHide) {
    CQXVPFrameDocking::RemoveControlBarFromDockManager(pControlBar, bDestroy, bAdjustLayout, bAutoHide);
    RecalcLayout();
}

void CQXVPOleCntrFrameWnd::DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    CQXVPFrameDocking::DockControlBar(pBar, nDockBarID, lpRect);
    RecalcLayout();
}

BOOL CQXVPOleCntrFrameWnd::ShowControlBars(BOOL bShow) {
    const BOOL bResult = CQXVPFrameDocking::ShowControlBars(bShow);
    RecalcLayout();
    return bResult;
}

// Docked bars are adjusted before the in-place frame, which is skipped while it has no window.
void CQXVPOleCntrFrameWnd::RecalcLayout(BOOL bNotify) {
    AdjustDockingLayout();
    if (m_pInPlaceFrame != nullptr && m_pInPlaceFrame->GetSafeHwnd() != nullptr)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}
