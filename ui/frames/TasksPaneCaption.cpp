// The caption of a docked pane: Back, Forward and the pages menu beside the docking pane's own
// buttons, their tooltips, and the command-UI update of the tasks.

#include "ui/frames/TasksPane.h"

#include "platform/afx/FrameWnd.h"
#include "platform/controls/CommCtrl.h"
#include "ui/foundation/LocalResource.h"
#include "ui/frames/Task.h"
#include "ui/frames/TaskCmdUI.h"
#include "ui/frames/TasksGroup.h"
#include "ui/toolbars/CaptionMenuButton.h"

namespace {

// Commands the framework keeps for itself: a task with one is not asked about.
BOOL IsFrameworkCommand(UINT uiCmd) {
    // Both range ends are included: a command of 0xF1EF is left out of the update, 0xF1F0 is asked
    // about again.
    return uiCmd >= 0xFF00 || (uiCmd >= 0xF000 && uiCmd <= 0xF1EF);
}

} // namespace

// The three buttons follow those of the base class, and the rest of the pane finds them by hit
// code rather than by place.
void CQXVPTasksPane::SetCaptionButtons() {
    CQXVPDockingControlBar::SetCaptionButtons();
    m_arrButtons.push_back(std::make_unique<CQXVPCaptionButton>(QXVP_HTLEFTBUTTON, TRUE));
    m_arrButtons.push_back(std::make_unique<CQXVPCaptionButton>(QXVP_HTRIGHTBUTTON, TRUE));
    m_arrButtons.push_back(std::make_unique<CQXVPCaptionMenuButton>(QXVP_HTMENUBUTTON));
}

// The answer concerns the three navigation buttons alone; for other hit codes it is FALSE. With a
// single page there is nowhere to go, and a forced navigation toolbar already offers the same
// moves.
BOOL CQXVPTasksPane::HidesCaptionButton(UINT nHit) const {
    const BOOL bNavigation =
        nHit == QXVP_HTLEFTBUTTON || nHit == QXVP_HTRIGHTBUTTON || nHit == QXVP_HTMENUBUTTON;
    return bNavigation && (GetPagesCount() <= 1 || m_bUseNavigationToolbar);
}

void CQXVPTasksPane::DrawCaption(CDC* pDC, CRect rectCaption) {
    // The enabled state is taken afresh from the history position at each draw, so the buttons
    // painted agree with what GoBack and GoForward would do.
    EnableCaptionButton(QXVP_HTLEFTBUTTON, IsBackButtonEnabled());
    EnableCaptionButton(QXVP_HTRIGHTBUTTON, IsForwardButtonEnabled());
    UpdateTooltipRects();
    CQXVPDockingControlBar::DrawCaption(pDC, rectCaption);
}

void CQXVPTasksPane::OnTrackCaptionButtons(CPoint point) {
    // While the pages menu is open, mouse tracking is ignored here and in
    // StopCaptionButtonsTracking, so that moving over the caption does not change the buttons
    // under the menu.
    if (!m_bMenuBtnPressed)
        CQXVPDockingControlBar::OnTrackCaptionButtons(point);
}

void CQXVPTasksPane::StopCaptionButtonsTracking() {
    if (!m_bMenuBtnPressed)
        CQXVPDockingControlBar::StopCaptionButtonsTracking();
}

void CQXVPTasksPane::OnCaptionButtonClicked(UINT nHit) {
    switch (nHit) {
    case QXVP_HTLEFTBUTTON:
        GoBack();
        break;
    case QXVP_HTRIGHTBUTTON:
        GoForward();
        break;
    case QXVP_HTMENUBUTTON:
        if (auto* pMenuButton = dynamic_cast<CQXVPCaptionMenuButton*>(FindCaptionButton(nHit))) {
            m_bMenuBtnPressed = TRUE;
            ShowPanesMenuFromCaption(pMenuButton, this);
            m_bMenuBtnPressed = FALSE;
        }
        break;
    default:
        CQXVPDockingControlBar::OnCaptionButtonClicked(nHit);
        break;
    }
}

BOOL CQXVPTasksPane::OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult) {
    // The tooltip receives a bare pointer to this text, so the string has to outlive the call. The
    // next tip overwrites it.
    static CString s_strTipText;
    // Requests from a tooltip other than the pane's own go to the base class, since the ids below
    // have a meaning only for this one.
    if (m_ToolTip.GetSafeHwnd() == nullptr || pNMH->hwndFrom != m_ToolTip.GetSafeHwnd())
        return CQXVPDockingControlBar::OnNeedTipText(id, pNMH, pResult);
    UINT uiString = 0;
    switch (pNMH->idFrom) {
    case 4:
        uiString = QXV_ID_TASKS_BACK;
        break;
    case 5:
        uiString = QXV_ID_TASKS_FORWARD;
        break;
    case 6:
        uiString = QXV_ID_TASKS_OTHER;
        break;
    default:
        return CQXVPDockingControlBar::OnNeedTipText(id, pNMH, pResult);
    }
    CQXVPLocalResource localRes;
    s_strTipText.LoadString(uiString);
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strTipText));
    *pResult = 0;
    return TRUE;
}

void CQXVPTasksPane::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CTaskCmdUI state(*this);
    // For this update the index counts groups, not tasks: m_nIndex names the group and m_nID the
    // command of the task being asked about.
    state.m_nIndexMax = static_cast<UINT>(GetGroupCount());
    state.m_nIndex = 0;
    for (const CQXVPTasksGroup* pGroup : Groups()) {
        for (const CQXVPTask* pTask : pGroup->Tasks()) {
            if (pTask->m_uiCommandID == 0 || IsFrameworkCommand(pTask->m_uiCommandID))
                continue;
            state.m_nID = pTask->m_uiCommandID;
            state.DoUpdate(pTarget, bDisableIfNoHndler);
        }
        // The index advances even when all tasks of a group were skipped, and groups of hidden
        // pages count too; otherwise it would stop matching the group's place in m_lstTaskGroups.
        ++state.m_nIndex;
    }
    CQXVPDockingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}
