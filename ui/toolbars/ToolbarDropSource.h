#pragma once
// CQXVPToolbarDropSource: the one drop source of every drag of a button while the toolbars are
// customized, from a toolbar, a menu or the customization dialog's command list. It shows the
// customization cursors (move, copy, and the remove cursor where a drop would take the button off
// the bars) and records for the toolbar that started the drag whether it really began and whether
// Escape gave it up. One drag runs at a time on the user-interface thread, so its flags describe
// the current drag only.

#include "platform/afx/OleDropSource.h"
#include "platform/user/WinUser.h"

class CQXVPToolbarDropSource : public COleDropSource {
public:
    // The one source, made on first use.
    static CQXVPToolbarDropSource& Instance();

    // Loads the cursors on the first drag; the drag begins (m_bDragStarted) only once the base saw
    // the mouse leave the start rectangle or the drag delay pass, so a plain click is no drag.
    BOOL OnBeginDrag(CWnd* pWnd) override;
    // Records Escape, then drops on the button's release and gives up on Escape as the base does.
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    // The copy cursor for a copy, the move cursor for a move, else the remove cursor.
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;

    // While set, the remove cursor shows where no bar takes the button; the toolbar sets it per drag.
    BOOL m_bDeleteOnDrop = TRUE;
    // The last key state the drag saw had Escape pressed.
    BOOL m_bEscapePressed = FALSE;

private:
    HCURSOR m_hcurDelete = nullptr;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};
