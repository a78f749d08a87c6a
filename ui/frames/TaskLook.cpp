/*
 * Collects the state of a task into one QXVTaskFacts value, adding the settings that only its pane
 * holds.
 */
#include "ui/frames/Task.h"

#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPane.h"
#include "ui/frames/TasksPanePage.h"

QXVTaskFacts CQXVPTask::GetTaskFacts() const {
    QXVTaskFacts facts;
    facts.rect = m_rect;
    facts.name = m_strName;
    facts.icon = m_nIcon;
    facts.isSeparator = m_bIsSeparator;
    facts.hasCommand = m_uiCommandID != 0;
    facts.isBold = m_bIsBold;
    facts.isEnabled = m_bEnabled;
    facts.textColor = m_clrText;
    facts.hotTextColor = m_clrTextHot;
    const CQXVPTasksGroup* pGroup = m_pGroup;
    // The pane is reached through group and page, and either link may be null; the wrap flag and
    // the icon offset then keep their defaults.
    if (const CQXVPTasksPane* pPane =
            pGroup != nullptr && pGroup->m_pPage != nullptr ? pGroup->m_pPage->m_pTaskPane : nullptr) {
        facts.wrapText = facts.hasCommand ? pPane->IsWrapTaskText() : pPane->IsWrapLabelText();
        facts.iconHorzOffset = pPane->GetTasksIconHorzOffset();
    }
    return facts;
}
