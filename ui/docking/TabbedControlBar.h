#pragma once
// CQXVPTabbedControlBar: the tabbed pane the framework makes when one pane is docked onto another.
// Its tab window keeps the strip at the bottom and hides it while only one tab is left. Every live
// tabbed pane is listed, so that a change of look restyles them all (ResetTabs).
//
// User-interface thread only.

#include "platform/base/Array.h"
#include "platform/base/List.h"
#include "ui/docking/BaseTabbedBar.h"

class CQXVPTabbedControlBar : public CQXVPBaseTabbedBar {
    DECLARE_SERIAL(CQXVPTabbedControlBar)
public:
    explicit CQXVPTabbedControlBar(BOOL bAutoDestroy = FALSE);

    static void ResetTabs();

    BOOL FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide = FALSE) override;
    BOOL DetachTab(CWnd* pBar, BOOL bHide = FALSE) override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    BOOL IsTabLocationBottom() const override;
    void OnPressCloseButton() override;

    // Applied to every tab window a tabbed pane makes; nothing in the program changes them.
    static int s_nTabStyle;
    static BOOL s_bTabsAutoColor;
    static CArray<COLORREF, COLORREF> s_arTabsAutoColors;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();

    // The control id of the tab window inside the pane.
    static constexpr UINT kTabWndID = 101;
    static CList<HWND, HWND> s_lstTabbedControlBars;

    DECLARE_MESSAGE_MAP()
};
