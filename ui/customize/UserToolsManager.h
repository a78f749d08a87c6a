#pragma once
// CQXVPUserToolsManager: the user's tools, in menu order, and the range of command ids they take. A
// new tool gets the lowest free id of the range, so the range's size bounds the list. The list lies
// below the workspace's path as the REG_BINARY value "Tools", an object list of the tools. A stored
// list is read whole before it replaces the one in use: only user tools are made from it, and a tool
// whose id lies outside the range or was taken by an earlier one is dropped, so a damaged or foreign
// value cannot put commands of its own on the menus.
//
// The one manager is reached through g_pUserToolsManager while it exists; the workspace loads and
// saves it with the rest of the state, starts a view's tool through it, and deletes it.
// User-interface thread only.

#include "platform/base/ObList.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "ui/foundation/PointerView.h"
#include "ui/frames/WorkspaceManager.h"

#include <memory>
#include <vector>

class CQXVPUserTool;

class CQXVPUserToolsManager : public CQXVPWorkspaceManager {
public:
    // Tools take the ids uiCmdFirst to uiCmdLast; the menu item of uiCmdToolsDummy stands for the
    // whole list. New tools (and stored ones) are of pToolRTC when it derives
    // from CQXVPUserTool, else plain user tools.
    CQXVPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                          CRuntimeClass* pToolRTC = nullptr, UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
    ~CQXVPUserToolsManager() override;

    BOOL LoadState(LPCTSTR lpszProfileName = nullptr);
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr);

    // A new tool with the lowest free id, at the end of the list; null when the range is full.
    CQXVPUserTool* CreateNewTool();
    // Takes the tool out of the list and off every toolbar, and deletes it; FALSE when it is not in
    // the list.
    BOOL RemoveTool(CQXVPUserTool* pTool);
    BOOL MoveToolUp(CQXVPUserTool* pTool);
    BOOL MoveToolDown(CQXVPUserTool* pTool);

    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }
    UINT GetToolsEntryCmd() const { return m_uiCmdToolsDummy; }
    // The tool of the command; null outside the range or when no tool has it.
    CQXVPUserTool* FindTool(UINT uiCmdId) const;
    // Starts the tool of the command; FALSE when no tool has it or it could not start.
    BOOL InvokeTool(UINT uiCmdId);
    QXVPointerView<CQXVPUserTool> GetUserTools() const {
        return QXVPointerView<CQXVPUserTool>(m_lstUserTools);
    }
    // The tools, in order, in an object list that only refers to them: for what takes such a list
    // (the sheet's ValidateTools, the stored value).
    void ListTools(CObList& lstTools) const;
    int GetMaxTools() const {
        return m_uiCmdLast >= m_uiCmdFirst ? static_cast<int>(m_uiCmdLast - m_uiCmdFirst + 1) : 0;
    }
    UINT GetArgumentsMenuID() const { return m_uiArgumentsMenuID; }
    UINT GetInitialDirMenuID() const { return m_uiInitialDirMenuID; }
    // What the Tools page's browse dialog offers for a command: its filter, in the file dialog's
    // "name|pattern|...||" form (string 16023 unless set), and the extension a name typed without
    // one takes (none unless set).
    void SetFilter(LPCTSTR lpszFilter, LPCTSTR lpszDefExt);
    const CString& GetFilter() const { return m_strFilter; }
    const CString& GetDefExt() const { return m_strDefExt; }

    BOOL LoadWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd*) override {
        return LoadState(lpszProfileName);
    }
    BOOL SaveWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd*) override {
        return SaveState(lpszProfileName);
    }
    BOOL RunUserTool(UINT uiCmdId) override;

protected:
    // Deletes every tool.
    void RemoveAllTools();
    std::vector<std::unique_ptr<CQXVPUserTool>>::iterator FindOwned(const CQXVPUserTool* pTool);

    std::vector<std::unique_ptr<CQXVPUserTool>> m_lstUserTools;
    const UINT m_uiCmdToolsDummy;
    const UINT m_uiCmdFirst;
    const UINT m_uiCmdLast;
    CRuntimeClass* m_pToolRTC;
    const UINT m_uiArgumentsMenuID;
    const UINT m_uiInitialDirMenuID;
    CString m_strFilter;
    CString m_strDefExt;
};

extern CQXVPUserToolsManager* g_pUserToolsManager;
