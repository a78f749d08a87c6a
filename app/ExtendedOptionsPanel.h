#pragma once
// CExtendedOptionsPanel: the tasks pane in which the user narrows a search. Four collapsible groups
// hold a share-name mask, a text that files must contain, a date range and a size limit; a
// criterion takes part in a search only while its group is expanded, and GetOptions copies the
// expanded ones into the engine's criteria when a search starts. The collapsed state of each group
// is kept in the application's profile (section "Settings", 1 collapsed, every group collapsed at
// first); Serialize writes and reads the controls for the search parameter file.
//
// Sources: ExtendedOptionsPanel.cpp (creation, close, the criteria and the size arithmetic) and
// ExtendedOptionsPanelArchive.cpp (Serialize). User-interface thread only.

#include "platform/afx/ComboBox.h"
#include "platform/afx/Edit.h"
#include "platform/base/OleDateTime.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/frames/TasksPane.h"

#include <cstdint>

class CExtendedOptionsPanel : public CQXVPTasksPane {
    DECLARE_DYNAMIC(CExtendedOptionsPanel)
public:
    CExtendedOptionsPanel();
    ~CExtendedOptionsPanel() override;

    // Copies the criteria of the expanded groups into COrvane::searchCriteria.
    void GetOptions();
    // Writes or reads the controls and the groups' collapsed states, in the parameter file's order;
    // loading changes only the controls.
    void Serialize(CArchive& ar) override;

    // The size limit in bytes for the size number's text and the unit's index (0 bytes, 1 kilobytes
    // of 1024, any other megabytes of 1,024,000); a limit beyond 64 bits stops at the largest one.
    static std::int64_t SizeLimit(const CString& strNumber, int nUnit);
    // The "From" picker's first value: the same day of the previous month at 00:00:00, or the last
    // day of that month when it is shorter.
    static COleDateTime PreviousMonthDay(const COleDateTime& now);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();

    // Adds a group of page 0 and returns its index.
    int AddCriterionGroup(LPCTSTR lpszName);
    BOOL CreateControls();
    void LoadSettings();
    BOOL IsCollapsed(int nGroup) const;
    void SetCollapsed(int nGroup, BOOL bCollapsed);

    int m_nShareGroup = -1;
    int m_nDateGroup = -1;
    int m_nTextGroup = -1;
    int m_nSizeGroup = -1;
    CEdit m_wndShareMask;
    CEdit m_wndText;
    CComboBox m_wndDateKind;
    CQXVPDateTimeCtrl m_wndDateTo;
    CQXVPDateTimeCtrl m_wndDateFrom;
    CComboBox m_wndSizeMode;
    CEdit m_wndSizeNumber;
    CComboBox m_wndSizeUnit;

    DECLARE_MESSAGE_MAP()
};
