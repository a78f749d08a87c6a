#pragma once
// CMenuHash: the store of saved menu layouts. For each menu handle it keeps the buttons of the bar
// that showed that menu (the menu bar or a popup menu's bar) in a temporary file of its own, so a
// menu opened again comes back as the user left it while the program runs. The files lie in the
// user's temporary folder without a name, so they go as soon as they are closed (when the menu is
// removed or saved anew, in the framework's clean-up) or the program ends, however it ends. Where
// the folder takes no nameless file, a file named with the "QXV" prefix and the program's process
// id is unlinked as soon as it is made; a store that starts deletes such files of programs that no
// longer run.
//
// A menu whose layout cannot be kept or read back simply keeps its built-in form: every failure is
// a FALSE answer, never an exception.
//
// User-interface thread only.

#include "platform/base/File.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <unordered_map>

class CQXVPToolBar;

class CMenuHash {
public:
    CMenuHash();
    virtual ~CMenuHash();
    CMenuHash(const CMenuHash&) = delete;
    CMenuHash& operator=(const CMenuHash&) = delete;

    // Keeps the bar's layout for the menu in a new file, which takes the place of the menu's earlier
    // file once it is written whole. FALSE, keeping the earlier file, when the bar has no buttons or
    // no new file could be made or written.
    BOOL SaveMenuBar(HMENU hMenu, CQXVPToolBar* pBar);
    // Gives the bar the layout kept for the menu. FALSE, the bar left as it was, when none is kept or
    // it cannot be read back.
    BOOL LoadMenuBar(HMENU hMenu, CQXVPToolBar* pBar) const;
    // Deletes the menu's file; FALSE when none was kept.
    BOOL RemoveMenu(HMENU hMenu);
    // Deletes every file.
    void CleanUp();

    // TRUE while a bar is written to or read from one of the files: the buttons' stored forms ask.
    BOOL IsActive() const { return m_bIsActive; }

private:
    // A saved-menu file: open for reading and writing by this store alone, gone when closed.
    class StoreFile;

    // The bar's Serialize on an archive of the file in the mode (CArchive::store or load), the store
    // active meanwhile; FALSE when it failed.
    BOOL SerializeBar(CFile& file, UINT nMode, CQXVPToolBar& bar) const;

    std::unordered_map<HMENU, std::unique_ptr<StoreFile>> m_StoreMap;
    mutable BOOL m_bIsActive = FALSE;
};

// The store of the process.
CMenuHash& MenuHashInstance();
