#pragma once
// CQXVPPropSheetPane: the column of page buttons a property sheet shows in its outlook look, one per
// page in the sheet's order. A click on a button asks the sheet for its page instead of sending a
// command; the button of the active page stays highlighted (checked), and the pane scrolls until a
// button asked for is wholly in view.

#include "ui/toolbars/OutlookBarPane.h"

class CQXVPPropertySheet;

class CQXVPPropSheetPane : public CQXVPOutlookBarPane {
    DECLARE_DYNCREATE(CQXVPPropSheetPane)
public:
    // The pane's buttons stand for the sheet's pages.
    void SetSheet(CQXVPPropertySheet* pSheet) { m_pSheet = pSheet; }

    // The button of the page, -1 for none, is the highlighted one; the one before is released.
    void HighlightButton(int nButton);
    int GetHighlightedPageButton() const { return m_nHighlighted; }
    // Scrolls one step at a time until the button is wholly in view, or no step is left.
    void EnsureButtonVisible(int nButton);

    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;
    // The highlighted button keeps its checked mark whatever style the toolbar gives it after a
    // click.
    void SetButtonStyle(int iIndex, UINT nStyle) override;

protected:
    CQXVPPropertySheet* m_pSheet = nullptr;
    int m_nHighlighted = -1;
};
