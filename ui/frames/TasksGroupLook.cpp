/*
 * Collects a group's caption state, with two settings taken from its pane, into one
 * QXVTasksGroupFacts value.
 */
#include "ui/frames/TasksGroup.h"

#include "ui/frames/TasksPane.h"
#include "ui/frames/TasksPanePage.h"

QXVTasksGroupFacts CQXVPTasksGroup::GetTasksGroupFacts() const {
    QXVTasksGroupFacts facts;
    facts.captionRect = m_rect;
    facts.caption = m_strName;
    facts.icon = m_hIcon;
    facts.iconSize = m_sizeIcon;
    facts.isSpecial = m_bIsSpecial;
    facts.isCollapsed = m_bIsCollapsed;
    facts.textColor = m_clrText;
    facts.hotTextColor = m_clrTextHot;
    // Without a page or a pane, isToolBox and captionTextIndent keep their defaults.
    if (const CQXVPTasksPane* pPane = m_pPage != nullptr ? m_pPage->m_pTaskPane : nullptr) {
        facts.isToolBox = pPane->IsToolBox();
        facts.captionTextIndent = pPane->GetGroupCaptionHorzOffset();
    }
    return facts;
}
