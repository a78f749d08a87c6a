#include "ui/docking/DockManager.h"

int CQXVPDockManager::s_dockMode = 2;
int CQXVPDockManager::s_dockSensitivity = 15;
int CQXVPDockManager::s_dockBarDelay = 200;
int CQXVPDockManager::s_paneDockDelay = 220;
BOOL CQXVPDockManager::s_hideDockingPanesToo = TRUE;
BOOL CQXVPDockManager::s_restoringLayout = FALSE;
BOOL CQXVPDockManager::s_layoutLocked = FALSE;

CQXVPDockManager::CQXVPDockManager() = default;

CQXVPDockManager::~CQXVPDockManager() = default;

BOOL CQXVPDockManager::Create(CFrameWnd* pFrame) {
    m_pDockSite = pFrame;
    return TRUE;
}

BOOL CQXVPDockManager::EnableDocking(DWORD) {
    return FALSE;
}

BOOL CQXVPDockManager::AddDockBar(const QXVPDockBarInfo&, CQXVPDockBar** ppDockBar) {
    if (ppDockBar != nullptr) {
        *ppDockBar = nullptr;
    }
    return FALSE;
}

void CQXVPDockManager::SetDockMode(int nMode) {
    s_dockMode = nMode == 0x80 ? 0x81 : nMode;
}

BOOL CQXVPDockManager::AddControlBar(CQXVPBaseControlBar*, BOOL, BOOL, BOOL) {
    return FALSE;
}

BOOL CQXVPDockManager::InsertControlBar(CQXVPBaseControlBar*, CQXVPBaseControlBar*, BOOL) {
    return FALSE;
}

void CQXVPDockManager::RemoveControlBar(CQXVPBaseControlBar*, BOOL, BOOL, BOOL) {}

BOOL CQXVPDockManager::AddMiniFrame(CQXVPMiniFrameWnd*) {
    return FALSE;
}

BOOL CQXVPDockManager::RemoveMiniFrame(CQXVPMiniFrameWnd*) {
    return FALSE;
}

CQXVPBaseControlBar* CQXVPDockManager::FindBarByID(UINT, BOOL) {
    return nullptr;
}

CQXVPDockBar* CQXVPDockManager::FindDockBar(DWORD, BOOL) {
    return nullptr;
}

CQXVPDockBar* CQXVPDockManager::FindDockBarOfBar(CQXVPBaseControlBar*) {
    return nullptr;
}

void CQXVPDockManager::RecalcAllDockBars() {}

BOOL CQXVPDockManager::SendMessageToMiniFrames(UINT, WPARAM, LPARAM) {
    return TRUE;
}

void CQXVPDockManager::DockControlBar(CQXVPBaseControlBar*, UINT, LPCRECT) {}

BOOL CQXVPDockManager::ShowControlBars(BOOL) {
    return FALSE;
}

void CQXVPDockManager::SetPrintPreviewMode(BOOL, CPrintPreviewState*) {}

void CQXVPDockManager::ShowMiniFrames(BOOL) {}

void CQXVPDockManager::HideBarsOfList(CObList&) {}

void CQXVPDockManager::ShowHiddenBars(int) {}

void CQXVPDockManager::HideFloatingFramesOnce() {}
