#pragma once
// A framework main frame holding a plain view and one of the program's docking panes, the pane made
// with the program's caption, id and styles and docked at the left, as the main window makes it.

#include "tests/support/ui/TestFrame.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/frames/FrameWnd.h"

namespace apptest {

class CPaneTestFrame : public CQXVPFrameWnd {
public:
    // A visible frame of the kind at the rectangle (screen coordinates), null when a window could
    // not be made.
    template <class TFrame> static TFrame* Make(const RECT& rect) {
        return uitest::MakeFrame<TFrame>(rect, uitest::CreateWith(L"Orvane"));
    }

    CWnd m_wndView;

protected:
    // Makes the pane with Create(caption, this, 250 x 250, gripper, id, kPaneStyle, 0x20, 0x0F).
    BOOL CreatePane(CQXVPDockingControlBar& pane, LPCWSTR caption, UINT nID);
    // Makes the frame's pane through CreatePane; the pane made, null when it could not be.
    virtual CQXVPDockingControlBar* MakePane() = 0;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

} // namespace apptest
