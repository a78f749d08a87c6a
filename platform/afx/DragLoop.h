#pragma once
// The loop of a drag and drop within the program, which COleDataSource::DoDragDrop runs on the
// calling thread. A hidden window of the loop holds the mouse capture; every mouse and key input
// goes to the drop source's QueryContinueDrag, and while the drag goes on, to the target under
// the cursor (enter, over, leave), whose effect, kept to those the source allows, goes to the
// source's GiveFeedback. Everything else the thread receives, sent messages included, is handled
// as usual. The loop ends on a drop, a cancel, a lost capture or WM_QUIT (posted again for the
// loop outside), and always leaves the target it was over and gives back the capture.

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDragTypes.h"
#include "platform/user/WinUser.h"

class COleDataSource;
class COleDropSource;

namespace platform::afx {

// The mouse buttons (MK_ flags) held when the message being handled was made, or held now; the
// left button when neither shows one, since a drag begins only with a button down.
DWORD HeldMouseButtons();
// A drag's key state: the buttons given, with Ctrl, Shift and Alt as the thread last saw them.
DWORD DragKeyState(DWORD buttons);
// The thread's messages while `capture` holds the mouse: all but mouse and key input and the
// capture window's own messages (its timers) are handled here. True with the next of those in
// msg; false once the capture was lost or WM_QUIT came.
bool NextDragInput(HWND capture, MSG& msg);

class DragLoop {
public:
    DragLoop();
    ~DragLoop();
    DragLoop(const DragLoop&) = delete;
    DragLoop& operator=(const DragLoop&) = delete;

    // The window holding the capture; null when it could not be made, or while another drag of
    // this thread runs (one drag at a time).
    HWND Window() const { return m_hWnd; }
    // Runs the drag of `data` from `point` (screen coordinates) with the buttons held, and answers
    // the effect the target took: DROPEFFECT_NONE when cancelled or nothing took it.
    DROPEFFECT Run(COleDataSource& data, DROPEFFECT allowed, COleDropSource& source, POINT point,
                   DWORD buttons);

private:
    // The target under the point: it hears enter or over, the one before it leave; the source
    // hears the effect.
    void Track(POINT point, DWORD keyState);
    void Leave();
    DROPEFFECT Drop(POINT point);

    HWND m_hWnd = nullptr;
    COleDataObject m_dataObject;
    COleDropSource* m_pSource = nullptr;
    DROPEFFECT m_allowed = DROPEFFECT_NONE;
    // The window whose target the drag is over, whether that target heard it enter, and the effect
    // it last answered.
    HWND m_hWndTarget = nullptr;
    bool m_bEntered = false;
    DROPEFFECT m_effect = DROPEFFECT_NONE;
};

} // namespace platform::afx
