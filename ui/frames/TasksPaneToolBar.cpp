/*
 * Keeps the navigation bar and the pane around it in step: a new layout of the bar makes the pane
 * recalculate and repaint. The buttons are told apart by their runtime class, which decides their
 * tooltip, who gets the spare width, who is hidden and whose text or list is refreshed. Command
 * states are updated at idle time through the bar's owner.
 */
#include "ui/frames/TasksPaneToolBar.h"

#include "platform/afx/AfxMsg.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/LocalResource.h"
#include "ui/frames/TasksPane.h"
#include "ui/frames/TasksPaneHistoryButton.h"
#include "ui/frames/TasksPaneMenuButton.h"
#include "ui/frames/TasksPaneNavigateButton.h"

#include <algorithm>

IMPLEMENT_SERIAL(CTasksPaneToolBar, CQXVPToolBar, 1)

BEGIN_MESSAGE_MAP(CTasksPaneToolBar, CQXVPToolBar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CTasksPaneToolBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CTasksPaneToolBar::RecalcLayout() {
    CQXVPToolBar::RecalcLayout();
    // Under a parent of another class the cast gives null, and only the bar's own layout is done.
    if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPTasksPane, GetParent())) {
        pPane->RecalcAndRedraw();
        ::RedrawWindow(pPane->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

// TRUE means the text was supplied here; a null button and other button classes get the base
// class's answer.
BOOL CTasksPaneToolBar::OnUserToolTip(CQXVPToolbarButton* pButton, CString& strTTText) const {
    if (pButton == nullptr)
        return CQXVPToolBar::OnUserToolTip(pButton, strTTText);
    if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton))) {
        CQXVPLocalResource localRes;
        strTTText.LoadString(QXV_ID_TASKS_OTHER);
        return TRUE;
    }
    if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneNavigateButton)) ||
        pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneHistoryButton))) {
        strTTText = pButton->m_strText;
        return TRUE;
    }
    return CQXVPToolBar::OnUserToolTip(pButton, strTTText);
}

void CTasksPaneToolBar::AdjustLocations() {
    // The base class places the buttons first; the loop below then corrects those rectangles.
    CQXVPToolBar::AdjustLocations();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    for (int i = 0; i < GetCount(); ++i) {
        CQXVPToolbarButton* pButton = GetButton(i);
        if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton))) {
            // The page's name takes the rest of the bar, yet stays wide enough to be read in a
            // narrow pane.
            CRect rect = pButton->Rect();
            // For a button at left 60 and 22 high, a client width of 200 gives right edge 199; a
            // width of 100 gives 126, past the client area.
            rect.right = std::max(rect.left + 3 * rect.Height(), rectClient.right - 1);
            pButton->SetRect(rect);
        } else if (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneNavigateButton)) && pButton->GetImage() == 3 &&
                   !pButton->m_bIsHidden) {
            // The pane's caption closes it; the bar keeps the button for its command only.
            pButton->m_bIsHidden = TRUE;
            // The flag set above fails the test on later passes, so OnShow is not repeated while
            // the button stays hidden.
            pButton->OnShow(FALSE);
        }
    }
    // This comes last, so the tooltips follow the stretched and hidden buttons.
    UpdateTooltips();
}

// Works before the window exists: the text is stored anyway, and only the repaint needs a handle.
void CTasksPaneToolBar::SetMenuButtonText(LPCTSTR lpszText) {
    for (int i = 0; i < GetCount(); ++i) {
        if (CQXVPToolbarButton* pButton = GetButton(i);
            pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)))
            pButton->m_strText = lpszText;
    }
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CTasksPaneToolBar::UpdateHistoryButtons() {
    for (int i = 0; i < GetCount(); ++i) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CTasksPaneHistoryButton, GetButton(i)))
            pButton->UpdateMenu();
    }
}

LRESULT CTasksPaneToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    // This tests the bar's own visible style, so a bar inside a hidden parent is still updated.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    // wParam carries the framework's choice whether buttons without a command handler are
    // disabled.
    if (pTarget != nullptr)
        UpdateButtonsCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}
