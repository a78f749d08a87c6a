/*
 * Carries the user's edits of the list over to the user-tools manager. The tool pointer kept as an
 * item's data links the two, and the page's SelectTool puts the selected tool into the fields.
 */
#include "ui/customize/ToolsList.h"

#include "ui/customize/ToolsPage.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"

namespace {

// Also covers an index below zero, as when nothing is selected, by answering null.
CQXVPUserTool* ToolOf(const CQXVPEditListBox& list, int iItem) {
    return iItem >= 0 ? reinterpret_cast<CQXVPUserTool*>(list.GetItemData(iItem)) : nullptr;
}

} // namespace

BOOL CToolsList::OnBeforeRemoveItem(int iItem) {
    if (CQXVPUserTool* pTool = ToolOf(*this, iItem); pTool != nullptr && g_pUserToolsManager != nullptr) {
        // Must come before the removal: SelectTool still hands the old tool to the sheet, and
        // afterwards the page no longer refers to it.
        m_Parent.SelectTool(nullptr);
        g_pUserToolsManager->RemoveTool(pTool);
    }
    return TRUE;
}

void CToolsList::OnAfterAddItem(int iItem) {
    CQXVPUserTool* pTool = m_Parent.CreateNewTool();
    if (pTool == nullptr) {
        // No tool could be made, so the item the user just added is taken out again.
        RemoveItem(iItem);
        return;
    }
    pTool->m_strLabel = GetItemText(iItem);
    SetItemData(iItem, reinterpret_cast<DWORD_PTR>(pTool));
    // The item has its tool only now, so the fields are filled here.
    OnSelectionChanged();
}

void CToolsList::OnAfterRenameItem(int iItem) {
    if (CQXVPUserTool* pTool = ToolOf(*this, iItem))
        pTool->m_strLabel = GetItemText(iItem);
}

void CToolsList::OnAfterMoveItemUp(int iItem) {
    if (CQXVPUserTool* pTool = ToolOf(*this, iItem); pTool != nullptr && g_pUserToolsManager != nullptr)
        g_pUserToolsManager->MoveToolUp(pTool);
}

void CToolsList::OnAfterMoveItemDown(int iItem) {
    if (CQXVPUserTool* pTool = ToolOf(*this, iItem); pTool != nullptr && g_pUserToolsManager != nullptr)
        g_pUserToolsManager->MoveToolDown(pTool);
}

void CToolsList::OnSelectionChanged() {
    m_Parent.SelectTool(ToolOf(*this, GetSelItem()));
}
