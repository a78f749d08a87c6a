#pragma once
// CQXVPDropDownToolBar: the second toolbar behind a drop-down toolbar button. The application keeps
// one hidden on its frame, loaded with images of its own (it is always locked); the drop-down frame
// shows a copy of it while it is open, where the pointer presses its buttons on the way and the
// release chooses one: the button takes that command as its current one and the command runs.
//
// The copy in the frame holds copies of the source's buttons and shares the source's image strips,
// so the source bar and its buttons stay the application's whatever happens to the frame.
// User-interface thread only.

#include "ui/toolbars/ToolBar.h"

class CQXVPDropDownFrame;

class CQXVPDropDownToolBar : public CQXVPToolBar {
    DECLARE_SERIAL(CQXVPDropDownToolBar)
    friend class CQXVPDropDownFrame;

public:
    CQXVPDropDownToolBar();

    // Both load as a locked bar, whatever is asked.
    BOOL LoadBitmapEx(const CQXVPToolBarParams& params, BOOL bLocked = FALSE) override;
    BOOL LoadToolBarEx(UINT uiToolbarResID, CQXVPToolBarParams& params, BOOL bLocked = FALSE) override;
    // The buttons' states come from the bar's own command target, not the frame that asks.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // An enabled command becomes the current one of the frame's button and runs; the frame closes
    // once the release that chose it has been handled.
    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;

    // The strip the bar draws its images from.
    CQXVPToolBarImages* GetLockedImages() { return &m_ImagesLocked; }

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The copy in a frame takes the source's strips (shared), sizes, text option and buttons (copied).
    void TakeFrom(CQXVPDropDownToolBar& source);
    // The frame that shows this copy; null for the application's own bar.
    CQXVPDropDownFrame* m_pFrame = nullptr;
};
