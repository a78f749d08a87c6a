#include "ui/toolbars/ToolbarTabWnd.h"

#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarDropSource.h"

#include <memory>

DROPEFFECT CQXVPToolbarTabWnd::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CQXVPToolbarTabWnd::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // Only data a button can be made of is a button's drag.
    if (std::unique_ptr<CQXVPToolbarButton>(CQXVPToolbarButton::CreateFromOleData(pDataObject)) == nullptr)
        return DROPEFFECT_NONE;
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0 && iTab != GetActiveTab())
        SetActiveTab(iTab);
    // The pointer says move or copy here, as over a bar, not the remove cursor between two moves.
    CQXVPToolbarDropSource::Instance().m_bDeleteOnDrop = FALSE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CQXVPToolbarTabWnd::OnDragLeave() {
    CQXVPToolbarDropSource::Instance().m_bDeleteOnDrop = TRUE;
}
