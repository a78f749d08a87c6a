#pragma once
// CQXVPOutlookOptionsDlg: "Navigation Pane Options" (dialog 17004), where the user orders the pages
// of an outlook window and ticks the ones to show. Move Up and Move Down move the selected page one
// place, Reset brings back the order the pages were added in with every page shown, and OK applies
// both to the window.

#include "platform/afx/Button.h"
#include "platform/afx/CheckListBox.h"
#include "platform/afx/Dialog.h"

#include <vector>

class CQXVPOutlookWnd;

// The dialog and its controls.
constexpr UINT IDD_QXV_OUTLOOK_OPTIONS = 17004;
constexpr UINT IDC_QXV_OUTLOOK_PAGES = 16923;
constexpr UINT IDC_QXV_OUTLOOK_MOVE_UP = 17025;
constexpr UINT IDC_QXV_OUTLOOK_MOVE_DOWN = 17026;
constexpr UINT IDC_QXV_OUTLOOK_RESET = 16613;

class CQXVPOutlookOptionsDlg : public CDialog {
public:
    explicit CQXVPOutlookOptionsDlg(CQXVPOutlookWnd& parentBar);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelchange();
    void OnDblclkList();
    void OnMoveUp();
    void OnMoveDown();
    void OnReset();

    // The pages listed in the order given, ticked as asked, the first selected.
    void FillList(const std::vector<int>& pages, BOOL bAllTicked);
    // The selected item moved by one place with its data and tick, still selected.
    void MoveSelected(int nStep);
    void UpdateButtons();

    CQXVPOutlookWnd& m_parentBar;
    CCheckListBox m_wndList;
    CButton m_wndMoveUp;
    CButton m_wndMoveDown;
    CButton m_wndReset;

    DECLARE_MESSAGE_MAP()
};
