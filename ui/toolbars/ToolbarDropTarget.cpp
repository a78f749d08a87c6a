/*
 * Filters the OLE drag events of a toolbar window and forwards the accepted ones to the owner
 * toolbar. The handlers use the owner without a test, so Register has to come before them.
 */
#include "ui/toolbars/ToolbarDropTarget.h"

#include "platform/afx/OleDataObject.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

BOOL CQXVPToolbarDropTarget::Register(CQXVPToolBar* pOwner) {
    // The owner is set before the window is registered, because OLE can call the handlers from
    // then on.
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CQXVPToolbarDropTarget::Accepts(COleDataObject* pDataObject) {
    return CQXVPToolBar::IsCustomizeMode() && pDataObject != nullptr &&
           pDataObject->IsDataAvailable(CQXVPToolbarButton::GetClipboardFormat());
}

DROPEFFECT CQXVPToolbarDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState,
                                               CPoint point) {
    return Accepts(pDataObject) ? m_pOwner->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CQXVPToolbarDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point) {
    return Accepts(pDataObject) ? m_pOwner->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

// A leave event brings no data object to test, so the toolbar hears of it even when it was never
// offered the drag.
void CQXVPToolbarDropTarget::OnDragLeave(CWnd*) {
    m_pOwner->OnDragLeave();
}

DROPEFFECT CQXVPToolbarDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                            DROPEFFECT, CPoint point) {
    if (!Accepts(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}
