// CQXVPFrameWnd's creation, its layout and its print preview.

#include "ui/frames/FrameWnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/View.h"
#include "platform/user/MenuBar.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/ControlBar.h"
#include "ui/toolbars/MenuBar.h"

// Wraps the platform frame's creation, layout and preview steps with the docking and frame work
// inherited from CQXVPFrameHandlers. What matters in most methods is the order around the base
// call: state is prepared before it and completed after it.
IMPLEMENT_DYNCREATE(CQXVPFrameWnd, CFrameWnd)

CQXVPFrameWnd::CQXVPFrameWnd() : CQXVPFrameHandlers(this) {}

CQXVPFrameWnd::~CQXVPFrameWnd() = default;

// ---- Creation ----

BOOL CQXVPFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    PrepareCreate(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CQXVPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                              CCreateContext* pContext) {
    m_Impl.SetStateId(nIDResource);
    m_Impl.OnBeforeLoadFrame();
    // A failed creation has deleted this frame: nothing of it may be touched then.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Runs only once the window exists, and with it whatever WM_CREATE has built.
    m_Impl.OnLoadFrame();
    return TRUE;
}

// ---- Layout ----

void CQXVPFrameWnd::RecalcLayout(BOOL bNotify) {
    RecalcDockingLayout(bNotify);
}

BOOL CQXVPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    return NegotiateDockingBorder(nBorderCmd, lpRectBorder);
}

void CQXVPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    // The main window records the previewing frame, which may be another one; its OnClose uses the
    // pointer to end the preview first.
    if (auto* pMain = DYNAMIC_DOWNCAST(CQXVPFrameWnd, AfxGetMainWnd()))
        pMain->m_pPrintPreviewFrame = bPreview ? this : nullptr;
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    // The base call may alter dwStates, so the value is put back afterwards.
    const DWORD dwSavedStates = pState->dwStates;
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    pState->dwStates = dwSavedStates;
    AdjustDockingLayout();
    RecalcLayout();
}

void CQXVPFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    UpdateFrameMenu(hMenuAlt);
}

void CQXVPFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
    OnUpdateFrameMenu(hMenuAlt);
    // The menu is updated at once, and the flag requests another pass at idle time.
    m_nIdleFlags |= idleMenu;
}
