#pragma once
// CQXVPPropSheetTab: the tab window a property sheet shows in place of the platform's tab row.
// Its pages are the sheet's children, not its own, so it leaves placing them to SetActiveTab,
// which asks the sheet to switch first: a page that will not be left keeps its tab.
//
// User-interface thread only.

#include "ui/docking/TabWnd.h"

class CQXVPPropertySheet;

class CQXVPPropSheetTab : public CQXVPTabWnd {
    DECLARE_DYNAMIC(CQXVPPropSheetTab)
public:
    explicit CQXVPPropSheetTab(CQXVPPropertySheet& sheet);

    // FALSE, with the tab unchanged, when the sheet's active page refused to be left.
    BOOL SetActiveTab(int iTab) override;

private:
    CQXVPPropertySheet& m_Sheet;
};
