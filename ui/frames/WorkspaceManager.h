#pragma once
// CQXVPWorkspaceManager: a manager of the customization folder, above the frames, whose state the
// workspace keeps with the rest of the user interface's: the mouse, keyboard and user-tools managers.
// Each takes its slot as it is made and leaves it as it goes; the workspace loads and saves them
// (mouse, then keyboard, then user tools, after the context-menu manager), asks them what a view's
// double click runs, and deletes those still in their slots when it goes itself.
//
// User-interface thread only.

#include "platform/base/WinTypes.h"

class CFrameWnd;

class CQXVPWorkspaceManager {
public:
    enum class Slot { Mouse, Keyboard, UserTools, Count };

    // A slot holds one manager: a second one made for it replaces the first there.
    explicit CQXVPWorkspaceManager(Slot slot);
    virtual ~CQXVPWorkspaceManager();
    CQXVPWorkspaceManager(const CQXVPWorkspaceManager&) = delete;
    CQXVPWorkspaceManager& operator=(const CQXVPWorkspaceManager&) = delete;

    // The manager's state below the workspace's registry path, for the frame being loaded or saved
    // (null: the main window).
    virtual BOOL LoadWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd* pFrame) = 0;
    virtual BOOL SaveWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd* pFrame) = 0;
    // The command a double click in the view with the id runs, 0 for none: the mouse manager's
    // answer.
    virtual UINT GetViewCommand(int /*iViewId*/) const { return 0; }
    // Starts the user tool of the command: TRUE when a tool has it, whether or not it could start;
    // the user-tools manager's answer.
    virtual BOOL RunUserTool(UINT /*uiCmd*/) { return FALSE; }

    // The manager in the slot, or null.
    static CQXVPWorkspaceManager* Get(Slot slot);

private:
    Slot m_slot;
};
