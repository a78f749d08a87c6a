/*
 * Sorts drags over a tab window into toolbar buttons, which go to the owning window for an answer,
 * and all others, which can only switch tabs. IsButtonDrag makes that choice afresh on entering,
 * moving and dropping, from the customize mode and the shared clipboard format. Without an owner
 * every drag is refused.
 */
#include "ui/docking/TabDropTarget.h"

#include "platform/afx/OleDataObject.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/CustomizeModeQuery.h"

CLIPFORMAT CQXVPTabDropTarget::s_cfButton = 0;

void CQXVPTabDropTarget::SetButtonFormat(CLIPFORMAT cfButton) {
    s_cfButton = cfButton;
}

BOOL CQXVPTabDropTarget::Register(CQXVPBaseTabWnd* pOwner) {
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CQXVPTabDropTarget::IsButtonDrag(COleDataObject* pDataObject) {
    // A format of 0 means SetButtonFormat has not been called yet, so no drag counts as a button.
    return CQXVPCustomizeModeQuery::IsCustomizeMode() && s_cfButton != 0 && pDataObject != nullptr &&
           pDataObject->IsDataAvailable(s_cfButton);
}

DROPEFFECT CQXVPTabDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState,
                                           CPoint point) {
    if (m_pOwner == nullptr || !IsButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    return static_cast<DROPEFFECT>(m_pOwner->OnDragEnter(pDataObject, dwKeyState, point));
}

DROPEFFECT CQXVPTabDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState,
                                          CPoint point) {
    if (m_pOwner == nullptr)
        return DROPEFFECT_NONE;
    if (IsButtonDrag(pDataObject))
        return static_cast<DROPEFFECT>(m_pOwner->OnDragOver(pDataObject, dwKeyState, point));
    // Anything else held over a tab brings that tab's page to the front, where it may be dropped.
    CPoint ptTab = point;
    const int iTab = m_pOwner->GetTabFromPoint(ptTab);
    // Drag-over calls keep coming while the pointer rests, so the tab is switched only when it is
    // not already active.
    if (iTab >= 0 && iTab != m_pOwner->GetActiveTab())
        m_pOwner->SetActiveTab(iTab);
    return DROPEFFECT_NONE;
}

void CQXVPTabDropTarget::OnDragLeave(CWnd*) {
    if (m_pOwner != nullptr)
        m_pOwner->OnDragLeave();
}

DROPEFFECT CQXVPTabDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                        DROPEFFECT, CPoint point) {
    if (m_pOwner == nullptr || !IsButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    // Just the sign of the owner's answer counts: above 0 reports the default effect, anything
    // else reports none.
    return m_pOwner->OnDrop(pDataObject, dropDefault, point) > 0 ? dropDefault : DROPEFFECT_NONE;
}
