// CQXVPMDIChildWnd's message handlers: creation, activation, text and icon, style, sizing and
// destruction.

#include "ui/frames/MDIChildWnd.h"

#include "platform/user/PaintApi.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/frames/MainClientAreaWnd.h"

#include <algorithm>
#include <vector>

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPMDIChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SETTEXT, &CQXVPMDIChildWnd::OnSetText)
    ON_MESSAGE(WM_SETICON, &CQXVPMDIChildWnd::OnSetIcon)
    ON_WM_STYLECHANGED()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPMDIChildWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()
// clang-format on

int CQXVPMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    m_pMDIFrame = DYNAMIC_DOWNCAST(CQXVPMDIFrameWnd, GetMDIFrame());
    m_dockManager.Create(this);
    // A window without a system menu is shown by the document tabs: it comes filling the client.
    if (CQXVPMainClientAreaWnd* pClientArea = ClientArea();
        pClientArea != nullptr && (lpCreateStruct->style & WS_SYSMENU) == 0) {
        m_pMDIFrame->SendMessage(WM_SETREDRAW, FALSE);
        m_rectOriginal = CRect(CPoint(lpCreateStruct->x, lpCreateStruct->y),
                               CSize(lpCreateStruct->cx, lpCreateStruct->cy));
        if (!pClientArea->IsMDITabbedGroup())
            FillMDIClient();
        m_pMDIFrame->SendMessage(WM_SETREDRAW, TRUE);
    }
    return CMDIChildWnd::OnCreate(lpCreateStruct);
}

void CQXVPMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    m_dockManager.ShowMiniFrames(bActivate);
    if (s_bInMDIActivate)
        return;
    s_bInMDIActivate = TRUE;
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (m_pMDIFrame != nullptr && (bActivate || pActivateWnd == nullptr))
        m_pMDIFrame->OnChildActivated(bActivate ? this : nullptr);
    s_bInMDIActivate = FALSE;
}

LRESULT CQXVPMDIChildWnd::OnSetText(WPARAM, LPARAM) {
    const LRESULT lResult = Default();
    RefreshTab();
    return lResult;
}

LRESULT CQXVPMDIChildWnd::OnSetIcon(WPARAM, LPARAM) {
    const LRESULT lResult = Default();
    RefreshTab();
    return lResult;
}

void CQXVPMDIChildWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
    CMDIChildWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    if (nStyleType != GWL_STYLE)
        return;
    const BOOL bHad = (lpStyleStruct->styleOld & WS_SYSMENU) != 0;
    const BOOL bHas = (lpStyleStruct->styleNew & WS_SYSMENU) != 0;
    if (bHad != bHas)
        OnSysMenuStyleChanged(bHas);
}

void CQXVPMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    // The window's tab went as the window goes: nothing of it is laid out any more.
    if (m_bToBeDestroyed)
        return;
    OnFrameSize(nType, [this, nType, cx, cy] { CMDIChildWnd::OnSize(nType, cx, cy); });
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->UpdateMaximizeMode();
}

void CQXVPMDIChildWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    CRect rectBefore;
    GetWindowRect(rectBefore);
    CMDIChildWnd::OnSizing(fwSide, pRect);
    if (rectBefore.Size() != CRect(pRect).Size())
        RecalcLayout();
}

void CQXVPMDIChildWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
    // Maximised under the frame's menu bar, which then carries the window's icon and buttons, the
    // window's caption and borders lie outside the MDI client, as a maximised document's do.
    if (m_pMDIFrame == nullptr || m_pMDIFrame->GetMenuBar() == nullptr)
        return;
    CRect rectMax;
    ::GetClientRect(::GetParent(m_hWnd), rectMax);
    ::AdjustWindowRectEx(rectMax, GetStyle(), FALSE, GetExStyle());
    lpMMI->ptMaxPosition = rectMax.TopLeft();
    lpMMI->ptMaxSize = CPoint(rectMax.Width(), rectMax.Height());
    lpMMI->ptMaxTrackSize.x = std::max<LONG>(lpMMI->ptMaxTrackSize.x, rectMax.Width());
    lpMMI->ptMaxTrackSize.y = std::max<LONG>(lpMMI->ptMaxTrackSize.y, rectMax.Height());
}

void CQXVPMDIChildWnd::OnDestroy() {
    // The bars docked in this window go with it, out of its dock manager first.
    std::vector<CQXVPBaseControlBar*> bars;
    const CObList& lstBars = m_dockManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
        bars.push_back(static_cast<CQXVPBaseControlBar*>(lstBars.GetNext(pos)));
    for (CQXVPBaseControlBar* pBar : bars) {
        m_dockManager.RemoveControlBar(pBar, FALSE);
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->DestroyWindow();
    }
    CMDIChildWnd::OnDestroy();
}

LRESULT CQXVPMDIChildWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    SendIdleUpdate(wParam, lParam);
    return 0;
}
