#pragma once
// CQXVPBaseTabbedBar: a docking pane whose client is a tab window holding other bars as tabs. It
// attaches and detaches bars, floats tabs into their own floating frames, forwards layout,
// visibility and registry state to its tabs, and can show the active tab's label as its caption.
// The concrete bar makes the tab window in its WM_CREATE and the bar owns it from then on.
//
// User-interface thread only.

#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/DockingControlBar.h"

#include <memory>
#include <vector>

class CQXVPBaseTabbedBar : public CQXVPDockingControlBar {
    DECLARE_DYNAMIC(CQXVPBaseTabbedBar)
public:
    explicit CQXVPBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CQXVPBaseTabbedBar() override;

    virtual CQXVPBaseTabWnd* GetUnderlinedWindow() const { return m_pTabWnd.get(); }
    virtual int GetTabsNum() const { return m_pTabWnd != nullptr ? m_pTabWnd->GetTabsNum() : 0; }
    virtual int GetVisibleTabsNum() const {
        return m_pTabWnd != nullptr ? m_pTabWnd->GetVisibleTabsNum() : 0;
    }
    virtual BOOL IsHideSingleTab() const { return m_pTabWnd != nullptr && m_pTabWnd->IsHideSingleTab(); }
    virtual BOOL AllowDestroyEmptyTabbedBar() const { return TRUE; }
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide = FALSE);
    virtual BOOL DetachTab(CWnd* pBar, BOOL bHide = FALSE);
    virtual BOOL RemoveTab(CWnd* pBar);
    virtual BOOL ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindBarByID(UINT uBarID);
    virtual CWnd* GetBarByTabNum(int nTabNum, BOOL bGetWrappedBar = FALSE);
    virtual CWnd* GetFirstVisibleTab(int& iTabNum);
    virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual void SerializeTabWnd(CArchive& ar);
    virtual void SetCaptionFromActiveTab(BOOL bSet) { m_bSetCaptionTextToTabName = bSet; }
    virtual BOOL IsCaptionFromActiveTab() const { return m_bSetCaptionTextToTabName; }
    virtual void OnActiveTabChanged(int) {}

    // The tab window that holds the bars; GetUnderlinedWindow is the same, under the pane's name.
    CQXVPBaseTabWnd* GetTabWnd() const { return m_pTabWnd.get(); }
    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    // A tabbed bar made by class name (a pane gathering tabs) deletes itself with its window.
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }

    HICON GetIcon(BOOL bBigIcon = TRUE) const override;
    BOOL CanFloat() const override;
    BOOL FloatControlBar(CRect rectFloat, int nDockMethod = 0, BOOL bShow = TRUE) override;
    void AdjustLayout() override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    void StoreRecentDockSiteInfo() override;
    // Each tab's pane goes to the strip on its own; the tabbed bar keeps what cannot go.
    CQXVPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                          CQXVPAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                          BOOL bUseTimer = TRUE) override;
    void Serialize(CArchive& ar) override;

protected:
    // Panes coming back leave no tab active when the shown one left: the first visible one shows.
    void ShowFirstVisibleTabIfNoneIsActive();
    void OnSize(UINT nType, int cx, int cy);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // The tab window fills the client area.
    void FitTabWnd();
    void OnNcDestroy();
    void PostNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);

    // Leaves the dock row or the floating frame and destroys the window: the end of an emptied bar.
    void DestroyEmptied();

    // Sent back to its recent place by a double click, the bar sends each of its tabs back to its
    // own instead, when every one has a docked place to go to; the bar itself goes only with the
    // tabs that stay. FALSE once it is gone with none left.
    BOOL DockIntoPlace(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) override;
    BOOL CanSendTabsBack() const;
    // A tab's pane double-clicked out of the bar goes back where it was before it joined: from a bar
    // in a shared floating frame to its docked place, from a docked bar into the shared frame it
    // last floated in. FALSE when it has no such place.
    BOOL SendTabBack(CQXVPDockingControlBar& pane);

    BOOL m_bAutoDestroy;
    std::unique_ptr<CQXVPBaseTabWnd> m_pTabWnd;
    BOOL m_bSetCaptionTextToTabName = TRUE;
    std::vector<int> m_arTabIndexes;

    DECLARE_MESSAGE_MAP()
};
