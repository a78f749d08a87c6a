// The pane ids a node recorded from a saved layout: the panes of a loaded tree are found by their
// ids only after every pane exists, so each side keeps the id of its pane and, for a tabbed pane,
// the ids of its tabs until then.

#include "ui/docking/BarContainer.h"

BOOL CQXVPBarContainer::SetUpByID(int nID, CQXVPDockingControlBar* pBar) {
    // -1 is what an unset side holds and 0 is "no pane" in the layout: neither names a pane.
    if (nID == -1 || nID == 0)
        return FALSE;
    for (BOOL bLeft : {TRUE, FALSE}) {
        if (GetSavedBarID(bLeft) == nID) {
            SetBar(pBar, bLeft);
            return TRUE;
        }
    }
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer != nullptr && pContainer->SetUpByID(nID, pBar))
            return TRUE;
    }
    return FALSE;
}

CList<int>* CQXVPBarContainer::GetTabIDList(CQXVPDockingControlBar* pBar) {
    if (pBar == nullptr)
        return nullptr;
    if (pBar == m_pBarLeftTop)
        return &m_lstLeftTabIDs;
    if (pBar == m_pBarRightBottom)
        return &m_lstRightTabIDs;
    return nullptr;
}

CQXVPDockingControlBar* CQXVPBarContainer::FindBarInTabLists(int nID) const {
    if (m_lstLeftTabIDs.Find(nID) != nullptr)
        return m_pBarLeftTop;
    if (m_lstRightTabIDs.Find(nID) != nullptr)
        return m_pBarRightBottom;
    for (const CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer == nullptr)
            continue;
        if (CQXVPDockingControlBar* pBar = pContainer->FindBarInTabLists(nID))
            return pBar;
    }
    return nullptr;
}
