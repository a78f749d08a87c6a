#pragma once
// Where a hand takes docking panes and their floating frames, and the gestures the pane scenarios
// share: a pane floated by its caption, and a floating frame dropped at the edge of a floating pane
// so that the two share a frame.

#include "tests/docking/DockingTestFrame.h"
#include "tests/docking/MouseGestures.h"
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

// The floating frame dragged by its caption and dropped just inside the right edge of a floating
// pane, beside which it docks.
inline void DropBesideOnTheRight(CQXVPMiniFrameWnd& frame, const CQXVPDockingControlBar& target) {
    const CRect rectTarget = ScreenRectOf(target);
    DragBy(CaptionOf(frame), CPoint(rectTarget.right - 5, rectTarget.CenterPoint().y), 10);
}

} // namespace dockingtest
