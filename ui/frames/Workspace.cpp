/*
 * Manages the one registered workspace, whose lifetime also bounds the data version and the
 * managers deleted with it. Between construction and destruction it builds registry paths, makes
 * the context-menu manager on demand and turns double clicks in views into commands. A double
 * click is first looked up in the mouse manager, then offered to the user tools, and only then
 * sent to a window as a command.
 */
#include "ui/frames/Workspace.h"

#include "platform/afx/AfxWin.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/frames/FrameWnd.h"
#include "ui/frames/OleIPFrameWnd.h"
#include "ui/frames/WorkspaceManager.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/UserImages.h"

CQXVPWorkspace* CQXVPWorkspace::s_pInstance = nullptr;

CQXVPWorkspace::CQXVPWorkspace(BOOL bResourceSmartUpdate) : m_bResourceSmartUpdate(bResourceSmartUpdate) {
    // A workspace made later takes over this pointer, which is why the destructor compares it
    // before clearing.
    s_pInstance = this;
    // Whatever is saved before the first load is saved in the current form.
    QXVSetDataVersion(QXVDataVersionOf(kMajorVersion, kMinorVersion));
}

CQXVPWorkspace::~CQXVPWorkspace() {
    // Only a manager made by InitContextMenuManager is deleted; one the application created stays
    // its own. In the loop below, an empty slot gives null, which delete ignores.
    if (m_bContextMenuManagerAutocreated)
        delete g_pContextMenuManager;
    // The managers above the frames are the workspace's once made: it keeps their state and ends them.
    for (auto slot : {CQXVPWorkspaceManager::Slot::Mouse, CQXVPWorkspaceManager::Slot::Keyboard,
                      CQXVPWorkspaceManager::Slot::UserTools})
        delete CQXVPWorkspaceManager::Get(slot);
    // The user's images go with the workspace that made them.
    CQXVPUserImages::Destroy();
    // If another workspace has registered since, its pointer and the data version are left alone.
    if (s_pInstance == this) {
        s_pInstance = nullptr;
        QXVSetDataVersion(-1);
    }
}

LPCTSTR CQXVPWorkspace::SetRegistryBase(LPCTSTR lpszSectionName) {
    // Null is turned into an empty section; the returned pointer refers to the member's text and
    // holds only until that changes.
    m_strRegSection = lpszSectionName != nullptr ? lpszSectionName : L"";
    return m_strRegSection;
}

CString CQXVPWorkspace::GetRegSectionPath(LPCTSTR lpszSectionAdd) const {
    CString strPath = BuildRegistryPath(m_strRegSection, L"");
    // Adding "Bars" appends "Bars\" to the section path; null or an empty name returns the section
    // path alone.
    if (lpszSectionAdd != nullptr && *lpszSectionAdd != L'\0') {
        strPath += lpszSectionAdd;
        strPath += L"\\";
    }
    return strPath;
}

int CQXVPWorkspace::GetDataVersion() const {
    // Both numbers must be known, since half a version cannot be compared.
    if (m_iSavedVersionMajor == -1 || m_iSavedVersionMinor == -1)
        return -1;
    return QXVDataVersionOf(m_iSavedVersionMajor, m_iSavedVersionMinor);
}

BOOL CQXVPWorkspace::InitContextMenuManager() {
    if (g_pContextMenuManager != nullptr)
        return FALSE;
    // The pointer is not kept here: the destructor and GetContextMenuManager reach the object
    // through g_pContextMenuManager, so they rely on its constructor to set that.
    new CQXVPContextMenuManager;
    m_bContextMenuManagerAutocreated = TRUE;
    return TRUE;
}

CQXVPContextMenuManager* CQXVPWorkspace::GetContextMenuManager() {
    if (g_pContextMenuManager == nullptr)
        InitContextMenuManager();
    return g_pContextMenuManager;
}

BOOL CQXVPWorkspace::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWndOwner) {
    // Unlike GetContextMenuManager, this does not create a missing manager.
    if (g_pContextMenuManager == nullptr)
        return FALSE;
    return g_pContextMenuManager->ShowPopupMenu(uiMenuResId, point.x, point.y, pWndOwner, FALSE, FALSE);
}

void CQXVPWorkspace::OnContextHelp(CWnd*, const DWORD adwHelpIds[]) {
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(reinterpret_cast<DWORD_PTR>(adwHelpIds), HELP_CONTEXTMENU);
}

UINT CQXVPWorkspace::GetViewDoubleClickCommand(int iViewId) {
    const CQXVPWorkspaceManager* pMouse = CQXVPWorkspaceManager::Get(CQXVPWorkspaceManager::Slot::Mouse);
    if (pMouse == nullptr)
        return 0;
    const UINT nCommand = pMouse->GetViewCommand(iViewId);
    // The manager's 0 becomes -1, so callers can tell a view without a command from a missing
    // mouse manager, which gives 0.
    return nCommand != 0 ? nCommand : static_cast<UINT>(-1);
}

BOOL CQXVPWorkspace::OnViewDoubleClick(CWnd* pWnd, int iViewId) {
    const UINT nCommand = GetViewDoubleClickCommand(iViewId);
    if (nCommand == 0)
        return FALSE;
    if (nCommand == static_cast<UINT>(-1)) {
        ::MessageBeep(static_cast<UINT>(-1));
        return FALSE;
    }
    // User tools come first; a command that starts one never reaches a window as WM_COMMAND.
    if (CQXVPWorkspaceManager* pTools = CQXVPWorkspaceManager::Get(CQXVPWorkspaceManager::Slot::UserTools);
        pTools != nullptr && pTools->RunUserTool(nCommand))
        return TRUE;
    CWnd* pTarget = CQXVPOleIPFrameWnd::GetActiveInPlaceFrame();
    if (pTarget == nullptr)
        pTarget = pWnd != nullptr ? pWnd->GetTopLevelFrame() : AfxGetMainWnd();
    if (pTarget == nullptr)
        return FALSE;
    // The send waits for the handler; TRUE then means the command was delivered, not that anything
    // handled it.
    pTarget->SendMessage(WM_COMMAND, nCommand);
    return TRUE;
}

BOOL CQXVPWorkspace::LoadState(CQXVPFrameWnd* pFrame, LPCTSTR lpszSectionName) {
    // A null frame passes on a null implementation, the same as the other overload's default.
    return LoadState(lpszSectionName, pFrame != nullptr ? &pFrame->GetFrameImpl() : nullptr);
}
