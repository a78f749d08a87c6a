#pragma once
// Where a hand takes docking panes and their floating frames, and the gestures the pane scenarios
// share: a pane floated by its caption, and a floating frame dropped at the edge of a floating pane
// so that the two share a frame.

#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"

namespace dockingtest {

// A docked pane's caption, left of its buttons.
inline CPoint CaptionOf(const CQXVPDockingControlBar& pane) {
    const CRect rect = ScreenRectOf(pane);
    return CPoint(rect.left + 20, rect.top + pane.GetCaptionHeight() / 2 + 1);
}

// The docked pane dragged by its caption to the point, where it floats; its floating frame.
inline CQXVPMiniFrameWnd* FloatByCaption(CQXVPDockingControlBar& pane, CPoint ptTo) {
    DragBy(CaptionOf(pane), ptTo, 8);
    return pane.GetParentMiniFrame();
}

// The floating frame dragged by its caption and dropped just inside the right or bottom edge of a
// floating pane, beside which it docks on that side.
inline void DropBeside(CQXVPMiniFrameWnd& frame, const CQXVPDockingControlBar& target, DWORD dwSide) {
    const CRect rectTarget = ScreenRectOf(target);
    const CPoint ptDrop = dwSide == CBRS_ALIGN_BOTTOM
                              ? CPoint(rectTarget.CenterPoint().x, rectTarget.bottom - 5)
                              : CPoint(rectTarget.right - 5, rectTarget.CenterPoint().y);
    DragBy(CaptionOf(frame), ptDrop, 10);
}

inline void DropBesideOnTheRight(CQXVPMiniFrameWnd& frame, const CQXVPDockingControlBar& target) {
    DropBeside(frame, target, CBRS_ALIGN_RIGHT);
}

} // namespace dockingtest
