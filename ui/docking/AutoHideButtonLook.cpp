/*
 * Takes a snapshot of the button's orientation and its pane's activity, counting a missing pane as
 * inactive.
 */
#include "ui/docking/AutoHideButton.h"

#include "ui/docking/DockingControlBar.h"

QXVAutoHideButtonFacts CQXVPAutoHideButton::GetAutoHideButtonFacts() const {
    QXVAutoHideButtonFacts facts;
    facts.isHorizontal = IsHorizontal();
    const CQXVPDockingControlBar* pPane = GetAutoHideWindow();
    facts.isPaneActive = pPane != nullptr && pPane->IsActive();
    return facts;
}
