#pragma once
// CQXVPMultiMiniFrameWnd: the floating frame that several docking panes share. An embedded bar
// container manager, whose dock site is this frame, holds the panes side by side with sliders between
// them (or as tabs of one another) and divides the client area among them; the panes and the inner
// sliders are the frame's child windows. The frame keeps the single floating frame's caption, border,
// buttons, roll-up and moving.
//
// Panes come in when a pane floats with the shared-frame style, when a dragged pane is dropped beside
// a pane of the frame, when another shared floating frame is merged into this one, when a pane goes
// back to the container it floated in, and when a saved layout is applied. The frame docks as a
// group at a frame edge or onto a docked pane. An emptied frame survives hidden while the recent-dock
// records of panes that left still refer to its containers, and goes away once nothing does.
//
// Sources by concern: MultiMiniFrameWnd.cpp (panes in and out, layout, caption, focus, the empty
// check, state) and MultiMiniFrameWndDocking.cpp (merging, inserting, going back and docking as a
// group). User-interface thread only.

#include "ui/docking/BarContainerManager.h"
#include "ui/docking/MiniFrameWnd.h"

class CQXVPMultiMiniFrameWnd : public CQXVPMiniFrameWnd {
    DECLARE_SERIAL(CQXVPMultiMiniFrameWnd)
public:
    CQXVPMultiMiniFrameWnd() = default;
    ~CQXVPMultiMiniFrameWnd() override = default;

    // Each answers FALSE when the panes were taken, TRUE when nothing changed.
    virtual BOOL MergeMiniFrame(CQXVPMiniFrameWnd* pOther, int nDockMethod);
    virtual BOOL DockBarAtCursor(CQXVPDockingControlBar* pBar);
    // TRUE when the pane went back into a container of this frame.
    virtual BOOL DockBarToRecentContainer(CQXVPDockingControlBar* pBar);
    virtual void DockBarToRecentPos(CQXVPDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CQXVPBaseControlBar* pBar, void* pUnused1 = nullptr, BOOL bUnused2 = FALSE);
    // The pane taken out of wherever it is and put beside a pane of this frame on the side given (a
    // pane dropped there, a saved group put back with its sliders' ids); TRUE when it went in.
    BOOL InsertBarBeside(CQXVPDockingControlBar* pBar, CQXVPDockingControlBar* pTarget, DWORD dwAlign,
                         int nSliderID = -1);

    BOOL CanBeAttached(CQXVPDockingControlBar* pTarget) const override;
    BOOL QueryBarState() const override;
    void AddControlBar(CQXVPBaseControlBar* pWnd) override;
    void RemoveControlBar(CQXVPBaseControlBar* pWnd, BOOL bDestroy = FALSE,
                          BOOL bNoDelayedDestroy = FALSE) override;
    void ReplaceControlBar(CQXVPBaseControlBar* pBarOrg, CQXVPBaseControlBar* pBarReplaceWith) override;
    void UpdateGrippers() override;
    BOOL DockFrame(int nStatus, CQXVPBaseControlBar* pTarget, int nDockMethod) override;
    void DockToRecentPos() override;
    int GetControlBarCount() const override;
    int GetVisibleBarCount() const override;
    CWnd* GetControlBar() const override;
    CWnd* GetFirstVisibleBar() const override;
    CString GetCaptionText() override;
    void GetInsertionRect(CWnd* pDragged, CPoint pt, CRect& rectInsertion, BOOL& bDrawTab,
                          CQXVPDockingControlBar*& pTarget, BOOL bSkipSelf = FALSE) override;
    CQXVPControlBar* BarFromPoint(int x, int y, int nSensitivity, BOOL bCheckVisibility) override;
    void AdjustLayout() override;
    void AdjustBarLayout() override {}
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1)) override;
    void ReattachLoadedBars(CQXVPDockManager* pDockManager) override;
    void StoreRecentDockSiteInfo(CQXVPControlBar* pBar) override;
    void StoreRecentTabRelatedInfo(CQXVPDockingControlBar* pBar, CQXVPDockingControlBar* pTabbedBar) override;
    void OnShowControlBar(CQXVPDockingControlBar* pBar, BOOL bShow) override;
    void ValidateEmbeddedBar() override;
    void StartRollUp() override;
    void StopRollUp() override;
    void RecalcBarFrames() override;
    void TransferDragStateToBar() override;
    void CloseMiniFrame() override;
    CQXVPDockingControlBar* DockByDrag(BOOL& bWasDocked) override;

    CQXVPBarContainerManager& GetContainerManager() { return m_barContainerManager; }
    const CQXVPBarContainerManager& GetContainerManager() const { return m_barContainerManager; }
    // The empty check, once the message being handled is done with.
    void CheckEmptyLater();
    HWND GetLastFocusedBar() const { return m_hWndLastFocused; }
    void SetLastFocusedBar(HWND hWnd) { m_hWndLastFocused = hWnd; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnCheckEmptyState(WPARAM wParam, LPARAM lParam);

    // Whether some visible pane rolls the frame up (the roll-up bit of its framework style).
    BOOL AnyVisibleBarRollsUp() const;
    // The visible panes of the manager, in list order.
    void GetVisiblePanes(CObList& lstPanes) const;
    // The panes of the list record where they are now (their recent-dock information).
    void StoreVisiblePanesPlaces(CObList& lstPanes, CList<HWND, HWND>& lstHandles);

    CQXVPBarContainerManager m_barContainerManager;
    HWND m_hWndLastFocused = nullptr;

    DECLARE_MESSAGE_MAP()
};
