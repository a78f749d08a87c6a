// The pane while the toolbars are customized: only outlook buttons come in, the scroll buttons
// scroll under a dragged button, and of a button's editing commands only Delete is offered.
#include "platform/afx/Menu.h"
#include "ui/toolbars/OutlookBarPane.h"
#include "ui/toolbars/OutlookButton.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"

// Handles what customization does to a pane's buttons and when the pane may leave its bar. Runtime
// class decides what may come in, checked here during the drag and again in CreateDroppedButton at
// the drop. A drag over a visible arrow scrolls one step for each call and refuses the drop there;
// elsewhere the base toolbar answers. MergeOriginalItems compares a saved bar's original items
// with the current ones and, on a difference, has RestoreOriginalState rebuild the buttons.
DROPEFFECT CQXVPOutlookBarPane::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    const std::unique_ptr<CQXVPToolbarButton> pButton(CQXVPToolbarButton::CreateFromOleData(pDataObject));
    if (pButton == nullptr || !pButton->IsKindOf(RUNTIME_CLASS(CQXVPOutlookButton)))
        return DROPEFFECT_NONE;
    for (auto [pArrow, step] : {std::pair{&m_btnUp, &CQXVPOutlookBarPane::ScrollUp},
                                std::pair{&m_btnDown, &CQXVPOutlookBarPane::ScrollDown}}) {
        if (!pArrow->IsWindowVisible())
            continue;
        CRect rectArrow;
        pArrow->GetWindowRect(rectArrow);
        ScreenToClient(rectArrow);
        if (rectArrow.PtInRect(point)) {
            (this->*step)();
            return DROPEFFECT_NONE;
        }
    }
    return CQXVPToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

std::unique_ptr<CQXVPToolbarButton> CQXVPOutlookBarPane::CreateDroppedButton(COleDataObject* pDataObject) {
    std::unique_ptr<CQXVPToolbarButton> pButton = CQXVPToolBar::CreateDroppedButton(pDataObject);
    // A button of another class is destroyed here with its pointer, and the caller gets null.
    if (pButton == nullptr || !pButton->IsKindOf(RUNTIME_CLASS(CQXVPOutlookButton)))
        return nullptr;
    return pButton;
}

BOOL CQXVPOutlookBarPane::EnableContextMenuItems(CQXVPToolbarButton* pButton, CMenu* pPopup) {
    CQXVPToolBar::EnableContextMenuItems(pButton, pPopup);
    if (pPopup != nullptr && IsCustomizeMode()) {
        // Greyed after the base call, so that whatever state the base gave these commands is
        // overridden.
        for (UINT uiCmd : {ID_QXV_TOOLBAR_RESET, ID_QXV_TOOLBAR_COPY_IMAGE, ID_QXV_TOOLBAR_APPEARANCE,
                           ID_QXV_TOOLBAR_IMAGE, ID_QXV_TOOLBAR_TEXT, ID_QXV_TOOLBAR_IMAGE_AND_TEXT,
                           ID_QXV_TOOLBAR_START_GROUP})
            pPopup->EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
    }
    return TRUE;
}

BOOL CQXVPOutlookBarPane::RestoreOriginalState() {
    const CObList& lstOriginal = GetOriginalItems();
    if (lstOriginal.IsEmpty())
        return FALSE;
    // The base version is called, not the pane's own, so the scroll offset and first visible
    // button are not reset here, and one layout follows after all the buttons are in.
    CQXVPToolBar::RemoveAllButtons();
    for (POSITION pos = lstOriginal.GetHeadPosition(); pos != nullptr;) {
        const auto* pItem = static_cast<const CQXVPToolbarButton*>(lstOriginal.GetNext(pos));
        // The bar gets copies, so the original items survive for the next reset. Creating each
        // copy through the item's runtime class keeps its derived type.
        std::unique_ptr<CQXVPToolbarButton> pCopy(
            static_cast<CQXVPToolbarButton*>(pItem->GetRuntimeClass()->CreateObject()));
        pCopy->CopyFrom(*pItem);
        pCopy->OnChangeParentWnd(this);
        InsertButton(std::move(pCopy));
    }
    RecalcLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

BOOL CQXVPOutlookBarPane::MergeOriginalItems(CObList& lstOrgItems) {
    if (lstOrgItems.IsEmpty())
        return FALSE;
    m_bResourceChanged = FALSE;
    const CObList& lstOriginal = GetOriginalItems();
    // Items are compared pairwise in order once the counts agree. Saved A, B, C against original
    // A, C, B stops at the second pair, if B and C compare as different, and leads to a restore.
    BOOL bSame = lstOrgItems.GetCount() == lstOriginal.GetCount();
    for (POSITION posSaved = lstOrgItems.GetHeadPosition(), posOriginal = lstOriginal.GetHeadPosition();
         bSame && posSaved != nullptr && posOriginal != nullptr;) {
        const auto* pSaved = DYNAMIC_DOWNCAST(CQXVPToolbarButton, lstOrgItems.GetNext(posSaved));
        const auto* pOriginal = static_cast<const CQXVPToolbarButton*>(lstOriginal.GetNext(posOriginal));
        bSame = pSaved != nullptr && pOriginal->CompareWith(*pSaved);
    }
    if (bSame)
        return FALSE;
    RestoreOriginalState();
    return TRUE;
}

BOOL CQXVPOutlookBarPane::OnBeforeFloat(CRect&, int nDockMethod) {
    // Dragged by the mouse, the pane stays a page as long as the pointer is inside its bar.
    if (nDockMethod != 1)
        return TRUE;
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return TRUE;
    CRect rectParent;
    pParent->GetWindowRect(rectParent);
    CPoint point;
    ::GetCursorPos(&point);
    if (rectParent.PtInRect(point))
        return FALSE;
    // Reached only when the pointer is outside the parent: the window two levels above the pane is
    // remembered as the one it is leaving, or null when there is none.
    CWnd* pBar = pParent->GetParent();
    m_hRecentOutlookWnd = pBar != nullptr ? pBar->GetSafeHwnd() : nullptr;
    return TRUE;
}
