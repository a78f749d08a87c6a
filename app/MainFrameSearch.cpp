// The search as the main window runs it: Start, Enter in the file-mask box, Stop, the progress in
// the status bar and the scheduled start.

#include "app/MainFrame.h"

#include "app/Options.h"
#include "app/Resource.h"
#include "app/SearchStart.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/ComboBox.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

namespace {

constexpr int kProgressPane = 2;
constexpr int kSchedulePane = 1;

// The mask box's history, one for every copy of the box on any toolbar: a text goes on top unless
// it is empty or begins an entry already there.
void RememberMask(CComboBox& combo, const CString& strMask) {
    if (strMask.IsEmpty() || combo.FindString(-1, strMask) != CB_ERR)
        return;
    for (CQXVPToolbarComboBoxButton* pBox :
         CQXVPToolBar::GetCommandButtonsOf<CQXVPToolbarComboBoxButton>(ID_FILE_MASK))
        pBox->InsertItemAt(0, strMask);
}

} // namespace

void SetSearchState(BOOL searching) {
    CMainFrame::bIdle = !searching;
    CMainFrame::bRunning = searching;
    if (!searching && CMainFrame::pStatusBar != nullptr)
        CMainFrame::pStatusBar->SetWindowText(L"Search completed");
}

void CMainFrame::OnStart() {
    // The engine runs one search at a time.
    if (bRunning || engine::Searching())
        return;
    SearchCriteria& criteria = COrvane::searchCriteria;
    criteria.strFileMask.Empty();
    if (CQXVPToolbarComboBoxButton* pMaskBox = GetMaskBox(); pMaskBox != nullptr) {
        if (CComboBox* pCombo = pMaskBox->GetComboBox();
            pCombo != nullptr && pCombo->GetSafeHwnd() != nullptr) {
            pCombo->GetWindowText(criteria.strFileMask);
            RememberMask(*pCombo, criteria.strFileMask);
        }
    }
    criteria.nSearchArea = m_wndSearchArea.GetActiveTab();
    // A closed options pane leaves the previous search's criteria in force.
    if (m_wndOptionsPane.IsVisible() || m_wndOptionsPane.IsAutoHideMode())
        m_wndOptionsPane.GetOptions();
    // Without any mask every file is found; a share mask alone lists the shares it names. The share
    // mask is the one this search takes, so the options are read first.
    if (criteria.strFileMask.IsEmpty() && criteria.strShareMask.IsEmpty())
        criteria.strFileMask = L"*";
    // The range typed into the IP page joins this search's ranges.
    if (criteria.nSearchArea == SearchCriteria::kAreaIpRanges)
        m_wndSearchArea.CollectIpRange();

    SetSearchState(TRUE);
    ShowProgress();
    if (!StartSearch()) {
        // Without a result list, or with an earlier search still ending, nothing runs: say so
        // rather than leave Stop enabled for a search that never began.
        SetSearchState(FALSE);
        m_wndStatusBar.SetWindowText(L"The search could not be started");
    }
}

void CMainFrame::ShowProgress() {
    SetTimer(kProgressTimer, kProgressPeriod, nullptr);
    m_wndStatusBar.EnablePaneProgressBar(kProgressPane, 100, FALSE);
}

void CMainFrame::OnMaskComboEnter() {
    OnStart();
}

void CMainFrame::OnMaskBoxFull() {
    const HWND hEdit = GetMaskEditOfBar();
    const auto nLimit = hEdit != nullptr ? ::SendMessageW(hEdit, EM_GETLIMITTEXT, 0, 0) : 0;
    AfxMessageBox(L"The file mask box holds at most " + CString(std::to_wstring(nLimit).c_str()) +
                      L" characters: what went beyond that was left out of the masks.",
                  MB_OK | MB_ICONWARNING);
}

void CMainFrame::OnStop() {
    bRunning = FALSE;
    m_wndStatusBar.SetWindowText(L"Waiting for active threads to terminate...");
    StopSearch(TRUE);
}

void CMainFrame::OnUpdateStart(CCmdUI* pCmdUI) {
    pCmdUI->Enable(bIdle);
}

void CMainFrame::OnUpdateStop(CCmdUI* pCmdUI) {
    pCmdUI->Enable(bRunning);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    if (static_cast<INT_PTR>(nIDEvent) == m_nScheduleTimer)
        CheckSchedule();
    if (nIDEvent == kProgressTimer)
        m_wndStatusBar.SetPaneProgress(kProgressPane, nPercent, TRUE);
    Default();
}

void CMainFrame::ArmSchedule() {
    if (m_nScheduleTimer != 0)
        KillTimer(m_nScheduleTimer);
    m_nScheduleTimer = static_cast<INT_PTR>(SetTimer(kScheduleTimer, kSchedulePeriod, nullptr));
    m_wndStatusBar.SetPaneText(kSchedulePane,
                               theOptions.timeScheduled.Format(L"Scheduled search at: %H:%M %d/%m/%Y"), TRUE);
}

void CMainFrame::CheckSchedule() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (!theOptions.bScheduled || now.GetStatus() != COleDateTime::valid ||
        theOptions.timeScheduled.GetStatus() != COleDateTime::valid || now < theOptions.timeScheduled)
        return;
    if (KillTimer(m_nScheduleTimer)) {
        theOptions.bScheduled = FALSE;
        m_nScheduleTimer = 0;
    }
    // A schedule whose time comes while a search runs is used up without a search.
    if (engine::Searching())
        return;
    COrvane::bExportAfterSearch = theOptions.bSaveResults;
    OnStart();
}
