#pragma once
// CQXVPTabbedToolbar: a toolbar whose content is a tab window (control id 101) holding other
// toolbars as its tabs, so that one dockable bar shows one of several toolbars at a time, chosen by
// its tab. Towards docking, floating and the registry it is a toolbar; it sizes itself to its tab
// window, which it makes in WM_CREATE and deletes in WM_NCDESTROY. The toolbars on its tabs stay the
// caller's: removing a tab leaves their windows alone. User-interface thread only.

#include "ui/toolbars/ToolBar.h"

#include <memory>

class CQXVPTabWnd;

class CQXVPTabbedToolbar : public CQXVPToolBar {
    DECLARE_SERIAL(CQXVPTabbedToolbar)
public:
    CQXVPTabbedToolbar();
    ~CQXVPTabbedToolbar() override;

    // A floating bar (bit QXVP_CBRS_FLOAT of the second style word) gains the gripper; the side
    // borders and side alignments are taken off the style.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwControlBarStyle);
    // Puts the toolbar on a new last tab, labelled with its window text; FALSE while the bar has no
    // tab window.
    virtual BOOL AddTab(CQXVPControlBar* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual CQXVPTabWnd* GetTabWnd() const { return m_pTabWnd.get(); }

    // Fits the tab window to the largest of its tabs' toolbars and the bar to the tab window.
    void AdjustLayout() override;
    // Floating, it takes the size of its largest tab: its frame keeps its size.
    BOOL KeepsFloatingSize() const override { return TRUE; }
    // The tab window's size with the bar's inside borders; both flags are ignored.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    using CQXVPToolBar::CreateEx;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnNcDestroy();

    std::unique_ptr<CQXVPTabWnd> m_pTabWnd;

    DECLARE_MESSAGE_MAP()
};
