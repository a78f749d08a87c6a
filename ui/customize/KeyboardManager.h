#pragma once
// CQXVPKeyboardManager: the keys of the main frame and of every multi-document template, kept between
// runs. Each table lies in a key of its own below the workspace's path ("%sQXVKeyboard-%d", with the
// template's resource id, 0 for the frame) as the REG_BINARY value "Accelerators", six bytes an entry:
// flags, a pad byte, the key and the command, the words little-endian. A table the user emptied is
// kept as an empty value, so that it stays empty at the next start instead of the resource's keys
// coming back.
//
// The one manager is reached through g_pKeyboardManager while it exists; the workspace loads and
// saves it with the rest of the state and deletes it. The questions the bars and frames ask about
// keys work without it (CQXVPKeyHelper). User-interface thread only.

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/user/ResourceTypes.h"
#include "ui/frames/WorkspaceManager.h"

#include <optional>
#include <vector>

class CFrameWnd;
class CMultiDocTemplate;

class CQXVPKeyboardManager : public CObject, public CQXVPWorkspaceManager {
public:
    // Becomes the program's keyboard manager.
    CQXVPKeyboardManager();
    ~CQXVPKeyboardManager() override;
    CQXVPKeyboardManager(const CQXVPKeyboardManager&) = delete;
    CQXVPKeyboardManager& operator=(const CQXVPKeyboardManager&) = delete;

    // Puts the stored table of every template with keys, then of the frame (the main window when
    // none is given), in place of the one in use; a table that cannot be read leaves that one.
    // Always TRUE.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
    // Stores the table of every template with keys and of the frame. Always TRUE.
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);

    // The template's table (without a template: the frame's, or the main window's) becomes the new
    // one, and every frame that used the old one takes the new one; the old one is destroyed. FALSE,
    // changing nothing, for a target without a table.
    BOOL ReplaceAcceleratorTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pDefaultFrame);
    // A table of the entries (none is a table without keys) installed as ReplaceAcceleratorTable does.
    BOOL SetAcceleratorEntries(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel, int nSize,
                               CFrameWnd* pDefaultFrame);
    // Every template and the main frame get their resources' tables back.
    void ResetAllAccelerators();
    // The keys of a table as the user sees them (none for a table the user emptied, or no table).
    static std::vector<ACCEL> GetEntries(HACCEL hAccel);

    // The workspace's calls.
    BOOL LoadWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd* pFrame) override {
        return LoadState(lpszProfileName, pFrame);
    }
    BOOL SaveWorkspaceState(LPCTSTR lpszProfileName, CFrameWnd* pFrame) override {
        return SaveState(lpszProfileName, pFrame);
    }

protected:
    // The stored entries of the table, each whose command may not be customised left with command 0;
    // none when the key or value is missing or the value is no whole number of entries.
    std::optional<std::vector<ACCEL>> LoadAcceleratorTable(LPCTSTR lpszProfileName, UINT uiResId) const;
    // Writes the table's entries (an empty value for a table without keys); FALSE when the key cannot
    // be made or the value not written.
    BOOL SaveAcceleratorTable(LPCTSTR lpszProfileName, UINT uiResId, HACCEL hAccelTable) const;

private:
    // The multi-document templates of the application that have keys.
    static std::vector<CMultiDocTemplate*> TemplatesWithKeys();
    // The frame whose keys are the program's default ones: the one given, else the main window when
    // it is a frame.
    static CFrameWnd* DefaultFrameOf(CFrameWnd* pDefaultFrame);
};

extern CQXVPKeyboardManager* g_pKeyboardManager;
