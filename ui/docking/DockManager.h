#pragma once
// The docking authority of one frame: the bars docked at its edges (dock bars first), its floating
// frames, the rectangles left for the outermost panes and for the view, hit tests for dragged
// windows, docking, hiding bars for print preview, and the layout of everything docked around the
// client area. It holds no window of its own; the frame destroys the windows, the manager only
// forgets them. User-interface thread only; the static settings are shared by every manager.

#include "platform/afx/FrameWnd.h"
#include "platform/base/List.h"
#include "platform/base/ObList.h"
#include "ui/docking/SavedLayoutStream.h"

#include <memory>

class CQXVPAutoHideDockBar;
class CQXVPAutoHideToolBar;
class CQXVPBaseControlBar;
class CQXVPDockBar;
class CQXVPDockingControlBar;
class CQXVPMiniFrameWnd;
class CQXVPSlider;
class CQXVPSmartDockingManager;

// What AddDockBar makes: a dock bar of the given class along the given side.
struct QXVPDockBarInfo {
    DWORD dwAlignment = 0;
    CRuntimeClass* pDockBarClass = nullptr;
};

class CQXVPDockManager : public CObject {
public:
    CQXVPDockManager();
    ~CQXVPDockManager() override;

    // ---- Set-up ----
    BOOL Create(CFrameWnd* pFrame);
    BOOL EnableDocking(DWORD dwAlign);
    BOOL AddDockBar(const QXVPDockBarInfo& info, CQXVPDockBar** ppDockBar = nullptr);
    static void SetDockMode(int nMode);

    // ---- The bar list ----
    BOOL AddControlBar(CQXVPBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                       BOOL bAfterOuter = FALSE);
    BOOL InsertControlBar(CQXVPBaseControlBar* pBar, CQXVPBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBar(CQXVPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE,
                          BOOL bAutoHide = FALSE);
    virtual BOOL AddMiniFrame(CQXVPMiniFrameWnd* pMiniFrame);
    virtual BOOL RemoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame);
    virtual CQXVPBaseControlBar* FindBarByID(UINT nID, BOOL bSearchFloating = FALSE);
    // A bar by its control id wherever it is: in the bar list, in a floating frame, on an auto-hide
    // strip, or in a tab.
    CQXVPBaseControlBar* FindBarAnywhere(UINT nID);
    virtual CQXVPDockBar* FindDockBar(DWORD dwAlign, BOOL bForward);
    virtual CQXVPDockBar* FindDockBarOfBar(CQXVPBaseControlBar* pBar);
    virtual void RecalcAllDockBars();
    BOOL SendMessageToMiniFrames(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    void GetClientAreaBounds(CRect& rect) const { rect = m_rectInner; }
    CRect GetClientAreaBounds() const { return m_rectInner; }

    CFrameWnd* GetDockSite() const { return m_pDockSite; }
    const CObList& GetControlBars() const { return m_lstBars; }
    const CObList& GetMiniFrames() const { return m_lstMiniFrames; }
    DWORD GetEnabledDockAlignment() const { return m_dwEnabledDockAlign; }

    // ---- Docking, hiding and showing ----
    void DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    virtual BOOL ShowControlBars(BOOL bShow);
    void SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    virtual void ShowMiniFrames(BOOL bShow);
    BOOL AreBarsHidden() const { return m_bBarsHidden; }
    BOOL IsPrintPreview() const { return m_bPrintPreview; }

    // ---- Layout ----
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual void RecalcAllLayouts();
    virtual void RefreshFrames();
    virtual BOOL AlignRectToEdge(CRect& rect, DWORD dwAlign);
    // Set while AdjustDockingLayout places the bars.
    BOOL IsInAdjustLayout() const { return m_bInLayout; }
    void LockUpdate(BOOL bLock);
    BOOL IsLocked() const { return m_bLocked; }
    void SortMiniFramesByZOrder();
    // The dock bars of every side, the auto-hide strips' included, to the top of the z-order, above
    // the panes docked in them.
    void BringDockBarsToTop();
    void EnableLayout(BOOL bEnable) { m_bLayoutEnabled = bEnable; }
    void SuspendRecalc(BOOL bSuspend) { m_bSuspended = bSuspend; }
    // The frame sets the mark around an ordinary resize of its window: only the docking is laid out
    // again then, the bars' own layouts stay (RecalcAllLayouts does nothing meanwhile).
    void SetResizingMark(BOOL bResizing) { m_bResizing = bResizing; }
    BOOL GetResizingMark() const { return m_bResizing; }

    // ---- Hit tests and floating-frame moves (screen coordinates) ----
    virtual CQXVPBaseControlBar* ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExact,
                                                     CRuntimeClass* pBarClass, BOOL bVisibleOnly = FALSE,
                                                     const CQXVPBaseControlBar* pIgnore = nullptr) const;
    virtual CQXVPMiniFrameWnd* MiniFrameFromPoint(CPoint pt, const CQXVPMiniFrameWnd* pIgnore = nullptr,
                                                  BOOL bMultiOnly = FALSE) const;
    virtual CQXVPBaseControlBar* BarEdgeFromPoint(CPoint pt, int nSensitivity, DWORD& dwAlign,
                                                  CRuntimeClass* pBarClass = nullptr,
                                                  const CQXVPBaseControlBar* pIgnore = nullptr) const;
    BOOL HitTestDockEdge(CPoint pt, DWORD& dwAlign, BOOL& bOuterEdge) const;
    virtual int DockingBarFromPoint(CPoint pt, int nSensitivity, DWORD dwEnabledAlign,
                                    CQXVPBaseControlBar*& pTarget, const CQXVPBaseControlBar* pIgnore,
                                    const CQXVPBaseControlBar* pDragged) const;
    void GetDockPreviewRect(CWnd* pMovedWnd, CPoint pt, CRect& rectOut, BOOL& bDrawTab,
                            CQXVPDockingControlBar*& pTarget);
    virtual BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame);

    // ---- Auto-hide ----
    // An auto-hide dock bar for each side asked (after the side's plain dock bar, made when missing).
    BOOL EnableAutoHideBars(DWORD dwAlign);
    DWORD GetEnabledAutoHideAlignment() const { return m_dwEnabledAutoHideAlign; }
    // Gives the pane its button: on the strip given, else on a new strip of its side's auto-hide dock
    // bar. The strip, or NULL when the side has no auto-hide dock bar or no strip could be made.
    CQXVPAutoHideToolBar* AutoHideBar(CQXVPDockingControlBar* pBar,
                                      CQXVPAutoHideToolBar* pCurrAutoHideToolBar);
    // Slides every shown auto-hidden pane but one in; bImmediate hides them at once instead.
    void HideAutoHideBars(CQXVPDockingControlBar* pBarToExclude = nullptr, BOOL bImmediate = FALSE);
    // An auto-hidden pane and its slider: shown at full size at their side of the outer rectangle, or
    // put just behind that side, from where they slide out.
    void AlignAutoHideBar(CQXVPSlider* pDefaultSlider, BOOL bIsVisible);
    // Leaves room at the ends of the auto-hide dock bar where a perpendicular one holds the corner.
    void AlignAutoHideDockBars(CQXVPAutoHideDockBar* pDockBar);
    const CObList& GetAutoHideBars() const { return m_lstAutoHideBars; }

    // ---- Smart docking ----
    // The markers of this frame, made on first use and made anew after a change of look or colours.
    CQXVPSmartDockingManager* GetSmartDockingManager();
    // The markers when they exist (never makes them); NULL otherwise.
    CQXVPSmartDockingManager* FindSmartDockingManager() const { return m_pSDManager.get(); }
    // The markers when they exist, are started and are shown; NULL otherwise.
    CQXVPSmartDockingManager* GetActiveSmartDockingManager() const;
    // Places the markers around the outer docking rectangle and starts them for the dragged window.
    void StartSmartDocking(CWnd* pDraggedWnd);

    // ---- Saved layout (DockManagerSavedLayout.cpp) ----
    // The bars' own sections, then the arrangement as "DockingCBAndSliders" in the section
    // "<profile path>QXVPDockManager-<state id>".
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nStateId = 0);
    // Reads and checks the arrangement whole; FALSE, with nothing live changed, when it is missing,
    // damaged or names bars this frame does not have. ApplyLoadedLayout then puts it in place.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nStateId = 0);
    // Whether SaveState has left a layout under the profile for the state id (a program killed
    // before it ever closed has none, whatever else it wrote).
    static BOOL IsStateSaved(LPCTSTR lpszProfileName, int nStateId);
    void ApplyLoadedLayout();
    BOOL IsLoadFailed() const { return m_bLoadFailed; }
    // The arrangement as it stands, and whether a read one fits this frame's bars.
    docking::layout::SavedLayout CaptureLayout() const;
    BOOL IsLayoutApplicable(const docking::layout::SavedLayout& layout);

    // ---- Settings shared by every dock manager ----
    static int s_dockMode;             // 2 standard (outline), 1 immediate, 0x81 smart
    static int s_dockSensitivity;      // width of the edge bands
    static int s_dockBarDelay;         // ms a floating frame waits over a dock bar before it docks
    static int s_paneDockDelay;        // ms it waits over a pane or a frame edge
    static BOOL s_hideDockingPanesToo; // ShowControlBars (FALSE) hides panes and sliders too
    static BOOL s_restoringLayout;     // a loaded layout is being applied
    static BOOL s_layoutLocked;        // a layout is being loaded: no layout runs meanwhile

private:
    // Hides the visible bars of the list (the status bar stays) and the floating frames, and
    // remembers them so that they can be shown again.
    void HideBarsOfList(CObList& lstBars);
    void ShowHiddenBars(int nShowCommand);
    void HideFloatingFramesOnce();

    BOOL m_bLayoutEnabled = TRUE;
    BOOL m_bLocked = FALSE;
    BOOL m_bSuspended = FALSE;
    CObList m_lstBars;
    CObList m_lstAutoHideBars;
    CObList m_lstMiniFrames;
    CFrameWnd* m_pDockSite = nullptr;
    CRect m_rectInner; // what is left for the view, frame client coordinates
    CRect m_rectOuter; // what the outermost dock bars leave
    DWORD m_dwEnabledDockAlign = 0;
    DWORD m_dwEnabledAutoHideAlign = 0;

    // The floating frame being moved: its target, when that target was first seen, the answer.
    CObject* m_pMoveTarget = nullptr;
    CObject* m_pMoveMultiFrame = nullptr;
    DWORD m_dwMoveTargetTime = 0;
    int m_nMoveAnswer = 0;

    BOOL m_bPrintPreview = FALSE;
    CObList m_lstHiddenBars;
    BOOL m_bBarsHidden = FALSE;
    BOOL m_bInLayout = FALSE;
    BOOL m_bInRecalc = FALSE;
    BOOL m_bResizing = FALSE;
    std::unique_ptr<CQXVPSmartDockingManager> m_pSDManager;

    // The layout LoadState read and checked, until ApplyLoadedLayout puts it in place.
    std::unique_ptr<docking::layout::SavedLayout> m_pLoadedLayout;
    BOOL m_bLoadFailed = FALSE;
};
