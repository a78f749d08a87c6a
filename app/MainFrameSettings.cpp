// The main frame's "Settings..." and "Schedule search..." commands.

#include "app/MainFrame.h"
#include "app/Options.h"
#include "app/OptionsPropertySheet.h"
#include "app/ScheduleDlg.h"

void CMainFrame::OnSettings() {
    COptionsPropertySheet sheet(L"Options", theOptions);
    sheet.DoModal();
}

void CMainFrame::OnScheduleSearch() {
    CScheduleDlg dlg(theOptions, this);
    if (dlg.DoModal() == IDOK)
        ArmSchedule();
}
