#pragma once
// CQXVPWorkspace: the part of the application object that saves and restores the whole
// user-interface state between runs: the version stamp, the toolbars and their parameters, the
// command manager, the docking layout, user-defined and torn-off toolbars, the window placement, the
// context-menu manager and the mouse, keyboard and user-tools managers (WorkspaceManager.h), which it
// deletes when it goes. A frame loads the state through it right after it is made and saves it
// when it closes; everything lies side by side below one section of the application's registry
// key, in a fixed order of loading and saving.
//
// While a load runs, the data version that stored forms compare with is the version the state was
// saved with, so a state saved by an older version reads only the fields that version wrote; at
// every other time it is the current version.
//
// One workspace per program, reached through GetInstance while it exists. User-interface thread
// only.
//
// Sources: Workspace.cpp (the instance, paths, version, managers), WorkspaceState.cpp (loading,
// saving and cleaning the state), WorkspacePlacement.cpp (the window placement).

#include "platform/base/Rect.h"
#include "platform/base/String.h"

class CFrameWnd;
class CQXVPContextMenuManager;
class CQXVPFrameImpl;
class CQXVPFrameWnd;
class CWnd;

class CQXVPWorkspace {
public:
    // The version the state is saved with.
    static constexpr int kMajorVersion = 2;
    static constexpr int kMinorVersion = 31;

    // Makes itself the program's workspace; with bResourceSmartUpdate, toolbars whose resource
    // layout changed since their state was saved are reset to their resource images after a load.
    explicit CQXVPWorkspace(BOOL bResourceSmartUpdate = FALSE);
    // Leaves the program without a workspace and deletes the managers it made itself.
    virtual ~CQXVPWorkspace();
    CQXVPWorkspace(const CQXVPWorkspace&) = delete;
    CQXVPWorkspace& operator=(const CQXVPWorkspace&) = delete;

    static CQXVPWorkspace* GetInstance() { return s_pInstance; }

    // The state of the frame, loaded in the fixed order; always TRUE: a part that cannot be read
    // keeps what the frame was made with. A section given replaces the workspace's section.
    virtual BOOL LoadState(LPCTSTR lpszSectionName = nullptr, CQXVPFrameImpl* pFrameImpl = nullptr);
    // Deletes the section with everything below it; the deletion's answer.
    virtual BOOL CleanState(LPCTSTR lpszSectionName = nullptr);
    // The state of the frame, saved in the fixed order; FALSE only while saving is switched off.
    virtual BOOL SaveState(LPCTSTR lpszSectionName = nullptr, CQXVPFrameImpl* pFrameImpl = nullptr);
    // A double click in a view runs the command GetViewDoubleClickCommand gives it, sent to the
    // active in-place frame while one is active, else to the view's top-level frame (the main
    // window without a view); a user tool's command starts the tool instead. FALSE when there is no
    // command to run.
    virtual BOOL OnViewDoubleClick(CWnd* pWnd, int iViewId);
    // The command of a double click in the view with the id: the mouse manager's (WorkspaceManager.h);
    // 0 without one, -1 when it gives the view none, which runs nothing, with a beep.
    virtual UINT GetViewDoubleClickCommand(int iViewId);
    // The context-menu manager's menu at the screen point; FALSE without a manager.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWndOwner);
    // The application's help for the controls of the window: the table pairs control ids with help
    // ids and ends with two zeros.
    virtual void OnContextHelp(CWnd* pWnd, const DWORD adwHelpIds[]);
    virtual BOOL SaveStateDefault(CQXVPFrameImpl* pFrameImpl) { return SaveState(nullptr, pFrameImpl); }
    // Hooks around a load and a save, for the application's own additions.
    virtual void PreLoadState() {}
    virtual void LoadCustomState() {}
    virtual void PreSaveState() {}
    virtual void SaveCustomState() {}
    // The placement kept under "WindowPlacement": the normal rectangle in screen coordinates, the
    // placement flags and the show command. Loading answers TRUE only when all three were read.
    virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);
    // Puts the stored placement on the frame; FALSE when none is stored.
    virtual BOOL ReloadWindowPlacement(CFrameWnd* pFrame);

    BOOL LoadState(CQXVPFrameWnd* pFrame, LPCTSTR lpszSectionName = nullptr);

    // The section below the application's key; NULL gives an empty one.
    LPCTSTR SetRegistryBase(LPCTSTR lpszSectionName = nullptr);
    LPCTSTR GetRegistryBase() const { return m_strRegSection; }
    // The section's registry path, with the name and a backslash after it when a name is given.
    CString GetRegSectionPath(LPCTSTR lpszSectionAdd = L"") const;
    // The version of the state being read during a load, the current one after it; -1 before the
    // first load.
    int GetDataVersion() const;

    BOOL InitContextMenuManager();
    CQXVPContextMenuManager* GetContextMenuManager();

    // Settings, as the application leaves them or changes them before the first load.
    BOOL m_bLoadUserToolbars = TRUE;
    // Toolbars, user-defined and torn-off bars are loaded and saved only with their own frame.
    BOOL m_bLoadSaveFrameBarsOnly = FALSE;
    BOOL m_bSaveState = TRUE;
    BOOL m_bForceImageReset = FALSE;
    BOOL m_bLoadWindowPlacement = TRUE;

protected:
    CString m_strRegSection = L"QXVWorkspace";
    BOOL m_bContextMenuManagerAutocreated = FALSE;
    int m_iSavedVersionMajor = -1;
    int m_iSavedVersionMinor = -1;
    BOOL m_bResourceSmartUpdate;

private:
    // Whether a bar is one the load or save of this frame takes.
    BOOL TakesBar(const CWnd* pBar, const CFrameWnd* pFrame) const;
    // Reads the version stamp into the saved numbers; a missing value leaves its number alone.
    void LoadVersion();
    // Loads the toolbars of the frame; TRUE when one of them found its resource layout changed.
    BOOL LoadToolbars(const CString& strPath, const CFrameWnd* pFrame);
    // The frame's part of a load or a save: toolbars, user-defined and torn-off bars, the docking
    // layout and the placement.
    BOOL LoadFrameState(const CString& strPath, CQXVPFrameImpl& frameImpl);
    void SaveFrameState(const CString& strPath, CQXVPFrameImpl& frameImpl);

    static CQXVPWorkspace* s_pInstance;
};
