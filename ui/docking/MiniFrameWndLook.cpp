/*
 * Reports a floating frame's dock status and the kind of bar it holds as one value.
 */
#include "ui/docking/MiniFrameWnd.h"

QXVMiniFrameFacts CQXVPMiniFrameWnd::GetMiniFrameFacts() const {
    QXVMiniFrameFacts facts;
    // A null bar, or one without this interface, casts to null and leaves both flags as
    // constructed.
    if (const auto* pBar = dynamic_cast<const CQXVPBarSubject*>(GetControlBar()); pBar != nullptr) {
        const QXVBarFacts bar = pBar->GetBarFacts();
        facts.holdsToolBar = bar.isToolBar;
        facts.holdsTasksPane = bar.isTasksPane;
    }
    facts.dragState = GetDockStatus();
    return facts;
}
