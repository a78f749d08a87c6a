/*
 * Collects a bar's style, abilities, text and rectangles in one record, leaving the
 * window-dependent fields at their defaults without a window.
 */
#include "ui/docking/BaseControlBar.h"

QXVBarFacts CQXVPBaseControlBar::GetBarFacts() const {
    QXVBarFacts facts;
    facts.barStyle = GetBarStyle();
    facts.canFloat = CanFloat();
    facts.inDialog = IsDialogControl();
    if (GetSafeHwnd() == nullptr)
        return facts;
    facts.isFloating = IsFloating();
    GetWindowText(facts.text);
    GetClientRect(facts.clientRect);
    GetWindowRect(facts.screenRect);
    return facts;
}
