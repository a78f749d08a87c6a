/*
 * Gathers a button's own state and the toolbar-wide customize mode and hot text colour into one
 * snapshot, which doesn't follow later changes to the button.
 */
#include "ui/toolbars/ToolbarButton.h"

#include "ui/toolbars/ToolBar.h"

QXVButtonFacts CQXVPToolbarButton::GetButtonFacts() const {
    QXVButtonFacts facts;
    facts.style = m_nStyle;
    facts.isDroppedDown = IsDroppedDown();
    facts.canBeStored = CanBeStored();
    facts.customizeMode = CQXVPToolBar::IsCustomizeMode();
    facts.hotTextColor = CQXVPToolBar::GetHotTextColor();
    facts.keepsCustomizeHighlight = m_bKeepCustomizeHighlight;
    facts.isHorizontal = IsHorizontal();
    return facts;
}
