// The main frame's "Load Search Parameters..." and "Save Search Parameters..." commands.
#include "app/MainFrame.h"
#include "app/SearchParameters.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/controls/FileDialog.h"

namespace {

// Each filter is a label and a pattern parted by a bar, and the double bar ends the list.
constexpr LPCWSTR kParametersFilter = L"Orvane search parameters (*.ovp)|*.ovp||";

// The file the user picks in the open (bOpen) or save dialog; empty when the user cancelled.
CString ChooseParameterFile(BOOL bOpen, CWnd* pOwner) {
    // The overwrite question comes up only when saving; the open dialog ignores that flag.
    CFileDialog dialog(bOpen, L"*.ovp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kParametersFilter,
                       pOwner);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

// lpszAction opens the sentence, so it must read on into "the search parameters", as "Cannot load"
// does; the fault follows on its own line.
void ReportParameterFault(LPCWSTR lpszAction, const CString& strPath, const CString& strFault) {
    AfxMessageBox(CString(lpszAction) + L" the search parameters " + strPath + L":\n" + strFault,
                  MB_ICONSTOP);
}

} // namespace

void CMainFrame::OnLoadSearchParameters() {
    if (RefusedWhileSearching())
        return;
    const CString strPath = ChooseParameterFile(TRUE, this);
    if (strPath.IsEmpty())
        return;
    // Load fills the place and, when it returns false, the fault text. The place is used only
    // after a success, so a failed load leaves the pane shown or hidden as it was.
    CSearchParameters::PanePlace place;
    CString strFault;
    if (!CSearchParameters(m_wndSearchArea, m_wndOptionsPane).Load(strPath, place, strFault)) {
        ReportParameterFault(L"Cannot load", strPath, strFault);
        return;
    }
    ShowControlBar(&m_wndOptionsPane, place.bVisible, FALSE, place.bAutoHide || place.bTabbed);
    RecalcLayout();
}

void CMainFrame::OnSaveSearchParameters() {
    if (RefusedWhileSearching())
        return;
    const CString strPath = ChooseParameterFile(FALSE, this);
    if (strPath.IsEmpty())
        return;
    // The values go in by position, auto-hide, tabbed, visible: reordering the members of
    // PanePlace would swap them without a compile error.
    const CSearchParameters::PanePlace place{m_wndOptionsPane.IsAutoHideMode(), m_wndOptionsPane.IsTabbed(),
                                             m_wndOptionsPane.IsVisible()};
    CString strFault;
    if (!CSearchParameters(m_wndSearchArea, m_wndOptionsPane).Save(strPath, place, strFault))
        ReportParameterFault(L"Cannot save", strPath, strFault);
}
