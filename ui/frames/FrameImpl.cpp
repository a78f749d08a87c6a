// The frame implementation's menu bar, its docking state and its life.

#include "ui/frames/FrameImpl.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "ui/docking/DockManager.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolBar.h"

CQXVPFrameImpl::CQXVPFrameImpl(CFrameWnd* pFrame)
    : m_pFrame(pFrame), m_pCustomUserToolBarRTC(RUNTIME_CLASS(CQXVPToolBar)) {}

CQXVPFrameImpl::~CQXVPFrameImpl() {
    // The bars' windows are gone with the frame's by now; only their objects are left to delete.
    while (!m_listTearOffToolbars.IsEmpty())
        delete m_listTearOffToolbars.RemoveHead();
}

void CQXVPFrameImpl::SetMenuBar(CQXVPMenuBar* pMenuBar) {
    m_pMenuBar = pMenuBar;
    m_hDefaultMenu = m_pFrame->GetSafeHwnd() != nullptr ? ::GetMenu(m_pFrame->GetSafeHwnd()) : nullptr;
    if (m_pMenuBar == nullptr)
        return;
    m_pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE, FALSE);
    // The bar owns the default menu from now on: the frame neither shows nor destroys it.
    if (m_pFrame->GetSafeHwnd() != nullptr)
        ::SetMenu(m_pFrame->GetSafeHwnd(), nullptr);
    if (m_pFrame->m_hMenuDefault == m_hDefaultMenu)
        m_pFrame->m_hMenuDefault = nullptr;
    m_pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource);
}

void CQXVPFrameImpl::SaveDockState(LPCTSTR lpszSectionName) {
    if (m_pDockManager != nullptr)
        m_pDockManager->SaveState(lpszSectionName, static_cast<int>(m_nIDDefaultResource));
}

void CQXVPFrameImpl::LoadDockState(LPCTSTR lpszSectionName) {
    if (m_pDockManager != nullptr && m_bLoadDockState)
        m_pDockManager->LoadState(lpszSectionName, static_cast<int>(m_nIDDefaultResource));
}

void CQXVPFrameImpl::ApplyLoadedDockLayout() {
    if (m_pDockManager != nullptr)
        m_pDockManager->ApplyLoadedLayout();
}

CString CQXVPFrameImpl::SectionPath() const {
    CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance();
    return pWorkspace != nullptr ? pWorkspace->GetRegSectionPath() : CString();
}

void CQXVPFrameImpl::OnBeforeLoadFrame() {
    if (CQXVPWorkspace::GetInstance() != nullptr)
        CQXVPToolBar::LoadLargeIconsState(SectionPath());
}

void CQXVPFrameImpl::OnLoadFrame() {
    if (CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance())
        pWorkspace->LoadState(nullptr, this);
}

void CQXVPFrameImpl::OnCloseFrame() {
    CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance();
    if (pWorkspace == nullptr)
        return;
    // What is saved is the frame's own layout, not the full-screen one.
    if (IsFullScreen() && m_pFrame->GetSafeHwnd() != nullptr)
        m_FullScreenMgr.RestoreState(m_pFrame);
    pWorkspace->SaveStateDefault(this);
    StoreWindowPlacement();
}
