#pragma once
// CCmdTarget: the base of every object that receives commands through a message map.

#include "platform/afx/MessageMap.h"
#include "platform/base/Object.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Finds the handler of a command, update request (nCode CN_UPDATE_COMMAND_UI) or
    // notification (MAKELONG(code, WM_NOTIFY), and the reflected forms) in this object's map and
    // calls it; with pHandlerInfo it only says who would handle it. A derived class routes on to
    // other targets by overriding this.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first entry along the class chain for a window or thread message; nullptr when none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

    // The application's wait cursor, counted: shown from the first Begin until the last End.
    // Restore shows it again after something else (a message box) changed the cursor.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

namespace platform::afx {
// The entry of one map (not its bases) for the message, code and id, or nullptr.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);
} // namespace platform::afx
