// Pages and their history, the navigation commands, the pages menu and the caption text.

#include "ui/frames/TasksPane.h"

#include "platform/base/Exception.h"
#include "platform/user/WinUser.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/frames/Task.h"
#include "ui/frames/TaskPaneMiniFrameWnd.h"
#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPaneHistoryButton.h"
#include "ui/frames/TasksPanePage.h"
#include "ui/toolbars/CaptionMenuButton.h"
#include "ui/toolbars/PopupMenuBar.h"

int CQXVPTasksPane::GetActivePage() const {
    // The history holds page numbers, so the position must be a valid index into a history that is
    // not empty; nothing is checked here.
    return m_arrHistoryStack[m_iActivePage];
}

void CQXVPTasksPane::SetActivePage(int nPageIdx) {
    if (nPageIdx < 0 || nPageIdx >= GetPagesCount())
        AfxThrowInvalidArgException();
    // Choosing the page already shown leaves the history as it is, including the entries Forward
    // can reach.
    if (GetActivePage() == nPageIdx)
        return;
    const int nOldPos = m_iActivePage;
    // A new page drops the entries Forward would have reached.
    while (GetHistoryCount() > m_iActivePage + 1)
        m_arrHistoryStack.RemoveAt(GetHistoryCount() - 1);
    int nFrom = nOldPos;
    // A full history loses its oldest entry, which shifts the rest down by one. With 10 entries
    // and position 9, the old page moves to 8 and the new one is added at 9, so nFrom must become
    // 8.
    if (GetHistoryCount() == m_nMaxHistory) {
        m_arrHistoryStack.RemoveAt(0);
        nFrom = std::max(nFrom - 1, 0);
    }
    m_arrHistoryStack.Add(nPageIdx);
    m_iActivePage = GetHistoryCount() - 1;
    ChangeActivePage(m_iActivePage, nFrom);
}

void CQXVPTasksPane::GoBack() {
    if (m_iActivePage <= 0)
        return;
    // The position moves before ChangeActivePage runs, because the caption, the menu check mark
    // and the button states are all worked out from m_iActivePage.
    --m_iActivePage;
    ChangeActivePage(m_iActivePage, m_iActivePage + 1);
}

void CQXVPTasksPane::GoForward() {
    if (m_iActivePage >= GetHistoryCount() - 1)
        return;
    ++m_iActivePage;
    ChangeActivePage(m_iActivePage, m_iActivePage - 1);
}

void CQXVPTasksPane::GoHome() {
    // Home is a new visit, not a rewind: from the last entry of 0, 2, 3 the history becomes 0, 2,
    // 3, 0, and Back returns to page 3.
    if (GetActivePage() != 0)
        SetActivePage(0);
}

void CQXVPTasksPane::GetPreviousPages(CStringList& lstPrevPages) const {
    // The order matters to HistoryStepsChosen, where the first name stands for one step. Names are
    // appended to the caller's list, and a page visited twice appears twice.
    for (int i = m_iActivePage - 1; i >= 0; --i)
        lstPrevPages.AddTail(GetPage(m_arrHistoryStack[i])->m_strName);
}

void CQXVPTasksPane::GetNextPages(CStringList& lstNextPages) const {
    for (int i = m_iActivePage + 1; i < GetHistoryCount(); ++i)
        lstNextPages.AddTail(GetPage(m_arrHistoryStack[i])->m_strName);
}

void CQXVPTasksPane::ChangeActivePage(int nNewPageHistoryIdx, int nOldPageHistoryIdx) {
    if (nNewPageHistoryIdx < 0 || nNewPageHistoryIdx >= GetHistoryCount() || nOldPageHistoryIdx < 0 ||
        nOldPageHistoryIdx >= GetHistoryCount())
        AfxThrowInvalidArgException();
    const int nNewPage = m_arrHistoryStack[nNewPageHistoryIdx];
    const int nOldPage = m_arrHistoryStack[nOldPageHistoryIdx];
    if (nNewPage == nOldPage)
        return;
    // Pages can change before the window exists. Then only the model, the menu and the button
    // states are brought up to date.
    if (GetSafeHwnd() != nullptr) {
        // The controls of the page left go out of sight; the layout shows the new page's own.
        const CQXVPTasksPanePage* pOldPage = GetPage(nOldPage);
        for (CQXVPTasksGroup* pGroup : Groups()) {
            // Groups of all pages share one list, so those of the page being left are picked out
            // by their page pointer.
            if (pGroup->m_pPage != pOldPage)
                continue;
            for (CQXVPTask* pTask : pGroup->Tasks()) {
                if (pTask->m_hwndTask != nullptr)
                    ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
            }
        }
        // Hot and pressed items of the old page are gone from sight.
        m_pHotTask = m_pClickedTask = nullptr;
        m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
        // An animated group of the old page is no longer shown, so its animation ends before the
        // new page is laid out.
        StopAnimation();
        UpdateCaption();
    }
    OnActivatePage(nNewPage);
    RebuildMenu();
    m_wndToolBar.UpdateHistoryButtons();
    EnableCaptionButton(QXVP_HTLEFTBUTTON, IsBackButtonEnabled());
    EnableCaptionButton(QXVP_HTRIGHTBUTTON, IsForwardButtonEnabled());
    if (GetSafeHwnd() == nullptr)
        return;
    // The old page's offset means nothing for the new one; it is cleared before the scroll range
    // and the layout are worked out.
    m_nVertScrollOffset = 0;
    AdjustScroll();
    AdjustLayout(FALSE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The redraw above does not ask for the frame (no RDW_FRAME), so the non-client area is
    // painted through this message.
    SendMessage(WM_NCPAINT);
}

void CQXVPTasksPane::RebuildMenu() {
    // The menu is rebuilt from nothing so that an item's position equals its page number. The
    // items share one command, and position is all that tells them apart.
    m_menuOther.DestroyMenu();
    m_menuOther.CreatePopupMenu();
    const int nActive = GetActivePage();
    for (int nPage = 0; nPage < GetPagesCount(); ++nPage) {
        m_menuOther.AppendMenu(MF_STRING, QXV_ID_TASKS_OTHER, GetPage(nPage)->m_strName);
        // The item must be addressed by position: a search by command would stop at the first
        // item, whichever page is active.
        if (nPage == nActive)
            m_menuOther.CheckMenuItem(static_cast<UINT>(nPage), MF_BYPOSITION | MF_CHECKED);
    }
}

BOOL CQXVPTasksPane::IsTabbedOrInForeignMiniFrame() const {
    if (IsTabbed())
        return TRUE;
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    // Floating in a frame made for task panes gives FALSE, as that frame can show the navigation
    // buttons in its own caption.
    return pMiniFrame != nullptr && !pMiniFrame->IsKindOf(RUNTIME_CLASS(CQXVPTaskPaneMiniFrameWnd));
}

BOOL CQXVPTasksPane::IsNavigationToolbarShown() const {
    return (m_bUseNavigationToolbar || IsTabbedOrInForeignMiniFrame()) && GetPagesCount() > 1;
}

void CQXVPTasksPane::UpdateCaption() {
    const CQXVPTasksPanePage* pPage = GetPage(GetActivePage());
    const CString strPageName = pPage != nullptr ? pPage->m_strName : CString();
    if (GetSafeHwnd() == nullptr)
        return;
    // The page's name replaces the caption only for a pane with a single page that is neither
    // tabbed, nor in a foreign frame, nor using the toolbar.
    const BOOL bShowCaption =
        m_bUseNavigationToolbar || IsTabbedOrInForeignMiniFrame() || GetPagesCount() > 1 || pPage == nullptr;
    // The page's name shown as the window text is not the pane's caption, which stays for when the
    // caption shows again.
    m_bShowingPageName = TRUE;
    // WM_SETTEXT is sent and handled before this call returns, so the flag around it covers just
    // this one change of text.
    SetWindowText(bShowCaption ? m_strCaption : strPageName);
    m_bShowingPageName = FALSE;
    m_wndToolBar.SetMenuButtonText(strPageName);
    CWnd* pFrame = GetParentMiniFrame(TRUE);
    if (pFrame == nullptr)
        pFrame = this;
    // The -1 values are ignored because of SWP_NOMOVE and SWP_NOSIZE; SWP_FRAMECHANGED is what
    // makes the window recalculate its frame. A floating pane's caption belongs to the mini frame,
    // hence the choice of window.
    pFrame->SetWindowPos(nullptr, -1, -1, -1, -1,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CQXVPTasksPane::ShowPanesMenuFromCaption(CQXVPCaptionMenuButton* pMenuButton, CWnd* pWnd) {
    if (pMenuButton == nullptr || pWnd == nullptr)
        return;
    // The popup takes a menu of its own: the pages menu is rebuilt while it is open.
    CMenu menu;
    menu.CreatePopupMenu();
    const int nCount = m_menuOther.GetMenuItemCount();
    // Items are copied in order, so the index chosen in the copy is still the page number. Only
    // the text and the check mark are carried over.
    for (int i = 0; i < nCount; ++i) {
        CString strName;
        m_menuOther.GetMenuString(static_cast<UINT>(i), strName, MF_BYPOSITION);
        menu.AppendMenu(MF_STRING |
                            (m_menuOther.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED),
                        QXV_ID_TASKS_OTHER, strName);
    }
    // The handle is copied before the menu opens, since the pane's window may be destroyed while
    // it is up; the test afterwards then relies on the local copy.
    const HWND hWnd = m_hWnd;
    if (pMenuButton->ShowMenu(menu.GetSafeHmenu(), pWnd) == 0 || !::IsWindow(hWnd))
        return;
    const int nChosen = CQXVPPopupMenuBar::GetLastCommandIndex();
    if (nChosen >= 0 && nChosen < GetPagesCount())
        SetActivePage(nChosen);
}

// ---- Navigation commands ----

int CQXVPTasksPane::HistoryStepsChosen(UINT uiCmd, int nAvailable) const {
    if (!m_bHistoryMenuButtons)
        return 0;
    // Any command other than Back is taken as Forward.
    const CTasksPaneHistoryButton* pButton =
        uiCmd == QXV_ID_TASKS_BACK ? m_wndToolBar.m_pBtnBack : m_wndToolBar.m_pBtnForward;
    if (pButton == nullptr || !pButton->IsClickedOnArrow())
        return 0;
    const int nChosen = CQXVPPopupMenuBar::GetLastCommandIndex();
    // List entry 0 is the nearest page, so it means one step. At position 3 Back has 3 entries:
    // choices 0 to 2 give 1 to 3 steps and land on positions 2 to 0, never outside the history.
    return nChosen >= 0 && nChosen < nAvailable ? nChosen + 1 : 0;
}

void CQXVPTasksPane::OnBack() {
    const int nSteps = HistoryStepsChosen(QXV_ID_TASKS_BACK, m_iActivePage);
    if (nSteps == 0) {
        GoBack();
        return;
    }
    const int nOld = m_iActivePage;
    // A jump only moves the position and removes no entries. From position 4, choosing the third
    // name gives 3 steps back to position 1, and Forward can still reach 2 to 4.
    m_iActivePage -= nSteps;
    ChangeActivePage(m_iActivePage, nOld);
}

void CQXVPTasksPane::OnForward() {
    // The entries after the position are what can be chosen: 5 entries at position 1 leave 3.
    const int nSteps = HistoryStepsChosen(QXV_ID_TASKS_FORWARD, GetHistoryCount() - 1 - m_iActivePage);
    if (nSteps == 0) {
        GoForward();
        return;
    }
    const int nOld = m_iActivePage;
    m_iActivePage += nSteps;
    ChangeActivePage(m_iActivePage, nOld);
}

void CQXVPTasksPane::OnHome() {
    GoHome();
}

void CQXVPTasksPane::OnClose() {
    OnPressCloseButton();
}

void CQXVPTasksPane::OnOther() {
    // The position in the menu is the page number, as RebuildMenu adds one item per page in order.
    // An index outside the pages changes nothing.
    const int nChosen = CQXVPPopupMenuBar::GetLastCommandIndex();
    if (nChosen >= 0 && nChosen < GetPagesCount())
        SetActivePage(nChosen);
}

void CQXVPTasksPane::OnUpdateBack(CCmdUI* pCmdUI) {
    // This is the counterpart of the test in GoBack: the command is enabled exactly when there is
    // an earlier entry to go to.
    pCmdUI->Enable(IsBackButtonEnabled());
}

void CQXVPTasksPane::OnUpdateForward(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsForwardButtonEnabled());
}

void CQXVPTasksPane::OnUpdateClose(CCmdUI* pCmdUI) {
    if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPTasksPane, GetOwner()))
        pCmdUI->Enable(pPane->CanBeClosed());
}

void CQXVPTasksPane::OnUpdateAlways(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}
