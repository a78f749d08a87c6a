#pragma once
// CToolsList: the Tools page's editable list of the user's tools, each item a tool's menu text with
// the tool as its data. What the user does to the list happens to the user-tools manager's tools at
// once: New makes a tool, Delete deletes one, the arrows move one, a renamed item renames its tool.

#include "ui/controls/EditListBox.h"

class CQXVPToolsPage;

class CToolsList : public CQXVPEditListBox {
public:
    explicit CToolsList(CQXVPToolsPage& parent) : m_Parent(parent) {}

protected:
    BOOL OnBeforeRemoveItem(int iItem) override;
    void OnAfterAddItem(int iItem) override;
    void OnAfterRenameItem(int iItem) override;
    void OnAfterMoveItemUp(int iItem) override;
    void OnAfterMoveItemDown(int iItem) override;
    void OnSelectionChanged() override;

private:
    CQXVPToolsPage& m_Parent;
};
