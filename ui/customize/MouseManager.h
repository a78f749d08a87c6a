#pragma once
// CQXVPMouseManager: which command a double click runs in each kind of view the application
// registers. Views are registered by name with an id and an icon; only the view-to-command map is
// kept between runs, as the REG_BINARY value "Mouse" below the workspace's path: a 32-bit count,
// then each view id and its command, 32 bits each. A view without a command has no entry, so a
// stored state never holds command 0; an entry for a view no longer registered is kept and saved
// again.
//
// The one manager is reached through g_pMouseManager while it exists; the workspace loads and saves
// it with the rest of the state, asks it what a view's double click runs, and deletes it.
// It is not made by its class record: a second manager would take the first one's place.
// User-interface thread only.

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/StringList.h"
#include "ui/frames/WorkspaceManager.h"

#include <map>

class CQXVPMouseManager : public CObject, public CQXVPWorkspaceManager {
    DECLARE_DYNAMIC(CQXVPMouseManager)
public:
    // Becomes the program's mouse manager.
    CQXVPMouseManager();
    ~CQXVPMouseManager() override;

    // Registers a view by its name, with the id its double clicks come with and its icon resource
    // (0: none); FALSE for a name or id registered already.
    BOOL AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId = 0);
    // The command of the view, 0 for none.
    UINT GetViewCommand(int iViewId) const override;
    // Command 0 takes the view's entry away.
    void SetViewCommand(int iViewId, UINT uiCmd);
    UINT GetViewIconId(int iViewId) const;
    // -1 when no view has the name.
    int GetViewIdByName(LPCTSTR lpszViewName) const;
    // Empties the list and appends every view name, in the order of their codes.
    void GetViewNames(CStringList& listOfNames) const;

    // Reads the view-to-command map; TRUE only when the whole value was read, and a value that
    // cannot be read leaves the map as it was.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr);
    // TRUE when the value was written.
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr);
    void Serialize(CArchive& ar) override;

    BOOL LoadWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd*) override {
        return LoadState(lpszProfileName);
    }
    BOOL SaveWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd*) override {
        return SaveState(lpszProfileName);
    }

protected:
    std::map<CString, int> m_ViewsNames;
    std::map<int, UINT> m_ViewsToCommands;
    std::map<int, UINT> m_ViewsToIcons;
};

extern CQXVPMouseManager* g_pMouseManager;
