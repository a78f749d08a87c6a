// The dock manager's smart-docking markers: made when first asked for, made anew once the look or
// the system colours changed so they take the new colours, and started around the outer docking
// rectangle when a pane's floating frame begins to move.

#include "ui/docking/DockManager.h"

#include "ui/docking/SmartDockingManager.h"
#include "ui/foundation/GlobalData.h"

CQXVPSmartDockingManager* CQXVPDockManager::GetSmartDockingManager() {
    if (smartDockingStale) {
        m_pSDManager.reset();
        smartDockingStale = FALSE;
    }
    if (m_pSDManager == nullptr) {
        m_pSDManager = std::make_unique<CQXVPSmartDockingManager>();
        m_pSDManager->Create(m_pDockSite);
        // Markers made just now took the current look and colours; the first look, made lazily
        // while they were being made, marked them stale and would have had them made twice.
        smartDockingStale = FALSE;
    }
    return m_pSDManager.get();
}

CQXVPSmartDockingManager* CQXVPDockManager::GetActiveSmartDockingManager() const {
    if (m_pSDManager == nullptr || !m_pSDManager->IsStarted() || !m_pSDManager->AreMarkersShown())
        return nullptr;
    return m_pSDManager.get();
}

void CQXVPDockManager::StartSmartDocking(CWnd* pDraggedWnd) {
    CQXVPSmartDockingManager* pManager = GetSmartDockingManager();
    if (pManager == nullptr)
        return;
    pManager->OnPosChange(m_rectOuter);
    pManager->Start(pDraggedWnd);
}
