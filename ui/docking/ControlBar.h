#pragma once
// CQXVPControlBar: the bar a user drags with the mouse, floats in a mini-frame and docks into the
// rows of a dock bar. On top of the base bar it keeps the borders around its content, its minimum
// size, the remembered full rectangle that stretching grows back toward, where it was last docked
// and floated, the drag state with its outline, the class of its floating frame, the pin state it
// hands to and takes from floating frames, its context menu and the second registry layer.
//
// A drag runs between a button-down on a docked bar and the button-up (or Escape, WM_CANCELMODE,
// ExitDragMode); while it runs the bar holds the mouse capture, and every way out releases it.
// User-interface thread only.

#include "ui/docking/BaseControlBar.h"
#include "ui/docking/DragFrameImpl.h"
#include "ui/docking/RecentDockInfo.h"

class CQXVPDockManager;

// How a docking or floating request arose; passed along every docking and floating call.
enum QXVP_DOCK_METHOD {
    QXVP_DM_UNKNOWN = 0,   // a command (the bar's menu)
    QXVP_DM_MOUSE = 1,     // by mouse: the bar follows the cursor and goes on being dragged
    QXVP_DM_DBL_CLICK = 2, // back to the recent place
    QXVP_DM_SHOW = 3,      // while a saved layout is applied
    QXVP_DM_RECT = 4,      // into a given rectangle
    QXVP_DM_STANDARD = 5,  // at the end of an outline drag, at the outline's rectangle
};

// Commands of the bar's own context menu.
constexpr UINT QXVP_ID_FLOATING = static_cast<UINT>(-102);
constexpr UINT QXVP_ID_DOCKING = static_cast<UINT>(-103);
constexpr UINT QXVP_ID_AUTOHIDE = static_cast<UINT>(-104);
constexpr UINT QXVP_ID_HIDE = static_cast<UINT>(-105);

class CQXVPControlBar : public CQXVPBaseControlBar {
    DECLARE_DYNCREATE(CQXVPControlBar)
public:
    CQXVPControlBar();
    ~CQXVPControlBar() override;

    virtual int GetExtraStateFlag() const;
    virtual void GetMinSize(CSize& size) const;
    // The step of a slider that resizes the bar (the bar container reads them).
    virtual int GetResizeStep() const { return 10; }
    virtual int GetSliderStep() const { return -1; }
    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableStretchSize() const;
    // TRUE while the bar may share a dock-bar row with other bars.
    virtual BOOL DoesAllowSiblingBars() const { return !m_bExclusiveRow; }
    void CopyState(CQXVPBaseControlBar* pOrgBar) override;
    virtual void SetThirdStateFlag(BOOL bFlag);
    // The length along its row the bar wraps its contents to when it is laid out next.
    void SetMRUWidth(int nWidth) { m_nMRUWidth = nWidth; }
    virtual void SetExclusiveRowMode(BOOL bExclusive = TRUE) { m_bExclusiveRow = bExclusive; }
    virtual BOOL GetExclusiveRowMode() const { return m_bExclusiveRow; }
    virtual BOOL MoveToDockBar(CQXVPDockBar* pDockBar, int nDockMethod);
    virtual BOOL DockToTarget(CQXVPDockBar* pDockBar);
    virtual CSize CalcSize(BOOL bVertDock);
    virtual CSize MoveControlBar(CRect rectNew, BOOL bForceMove, HDWP hdwp = nullptr);
    using CQXVPBaseControlBar::StretchBar;
    virtual int StretchBar(int nStretchSize, HDWP hdwp);
    virtual CQXVPBaseControlBar* DockOnDrag(BOOL& bDocked);
    virtual BOOL FindDockTarget(int nSensitivity, CQXVPDockBar*& pTargetDockBar);
    virtual void SetDockState(CQXVPDockManager* pDockManager);
    virtual void ExitDragMode();
    virtual BOOL OnBeforeFloat(CRect& rectFloat, int nDockMethod);
    virtual void OnAfterFloat();
    using CQXVPBaseControlBar::CreateEx;
    virtual BOOL Create(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        DWORD dwControlBarStyle = QXVP_CBRS_FLOAT, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle = QXVP_CBRS_FLOAT,
                          CCreateContext* pContext = nullptr);
    virtual CSize CalcAvailableSize(CRect rectRequired);
    virtual void AdjustSizeToLayout(BOOL bRecalcRow = TRUE);
    virtual BOOL IsAutoHideMode() const;
    virtual void ToggleAutoHide();
    virtual void OnPressCloseButton();
    virtual BOOL OnShowControlBarMenu(CPoint point);
    virtual void EnterDragModeKeepHotSpot();
    virtual void DrawDragOutline(const CRect* pRectNew, const CRect* pRectOld);
    virtual BOOL OnBeforeDock(CQXVPBaseControlBar** ppTargetBar, LPCRECT lpRect, int nDockMethod);
    virtual void OnAfterDock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod);
    virtual void OnBeforeStretch(int& nDelta);
    virtual void OnAfterStretch(int nDelta);
    virtual CWnd* ChangeParent(CWnd* pNewParent, int nDockMethod);
    virtual int SetExtraStateFlag(int nState);
    virtual BOOL DockIntoDockBar(CQXVPDockBar* pDockBar, LPCRECT lpRect, int nDockMethod);
    virtual void EnterDragMode(BOOL bChangeHotPoint);
    virtual void StoreRecentDockSiteInfo();
    // Whether the dock manager writes the bar's state with its own; a bar that keeps its own
    // sections (a toolbar, with the toolbars' state) answers FALSE.
    virtual BOOL IsStateSavedByDockManager() const { return TRUE; }

    // ---- What a floating frame asks of the bar it holds ----
    // A bar that floats as a toolbar: its frame has thin borders drawn by the bar, is sized by its
    // edges, re-wraps the bar as they move and leaves the activation with the frame below.
    virtual BOOL FloatsAsToolBar() const { return FALSE; }
    // A bar floating as a toolbar that keeps its size while its frame is sized.
    virtual BOOL KeepsFloatingSize() const { return FALSE; }
    // Draws the border of the frame a bar floating as a toolbar lies in, over the face colour.
    virtual void OnDrawFloatingBorder(CDC* /*pDC*/, CRect /*rectBorder*/, CRect /*rectBorderSize*/) {}
    // The bar's frame offers its options menu on a menu button of the caption (a toolbar with a
    // chevron that allows it), and shows it at the screen point; FALSE when none showed.
    virtual BOOL OffersToolbarOptions() const { return FALSE; }
    virtual BOOL ShowToolbarOptions(CWnd* /*pFrame*/, CPoint /*ptScreen*/) { return FALSE; }

    BOOL IsResizable() const override;
    BOOL CanBeDocked(CQXVPDockBar* pDockBar) const override;
    BOOL Dock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) override;
    BOOL FloatControlBar(CRect rectFloat, int nDockMethod = 0, BOOL bShow = TRUE) override;
    void AdjustLayout() override;
    CQXVPMiniFrameWnd* CreateDefaultMiniFrame(CRect rectInitial) override;
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnAfterChangeParent(CWnd* pWndOldParent) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL CanFocus() const override;

    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBordersFromRect(const RECT& rect);
    CRect GetBorders() const {
        return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
    }
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    void MapWindowRectTo(CWnd* pWndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapRectToWindow(CWnd* pWndTo, LPRECT lpRect) const;
    BOOL IsPositionBefore(CRect rect, BOOL bScreen) const;
    void RememberWindowRect();
    void OffsetRememberedRect(int dx, int dy);
    void SetRememberedSize(int cx, int cy);
    void GetRememberedScreenRect(CRect& rect) const;
    const CRect& GetRememberedRect() const { return m_rectVirtual; }
    void MoveByOffset(DWORD dwAlignment, int nOffset);
    void StoreRecentDockedRect();
    BOOL SetBufferSize(int nCount, size_t nSize);
    void* GetBuffer() const { return m_pData; }
    int GetBufferCount() const { return m_nCount; }

    // Where the bar was last docked and floated, and the outline of a drag; the dock bars, rows and
    // floating frames read and write them as they move the bar.
    CQXVPRecentDockInfo m_recentDockInfo;
    CQXVPDragFrameImpl m_dragFrameImpl;
    CRuntimeClass* m_pMiniFrameRTC = nullptr;
    // Where the bar was grabbed, in its client coordinates.
    CPoint m_ptClientHotSpot;
    // The floating frame the bar left by mouse docking, kept alive until the drag ends.
    HWND m_hwndMiniFrameToBeClosed = nullptr;
    // A button-down on the floating bar was handed to its floating frame.
    BOOL m_bClickPassed = FALSE;
    int m_nPinState = 0;
    CRect m_rectSavedDockedRect;
    BOOL m_bRecentFloatingState = FALSE;

    BOOL IsDragMode() const { return m_bCaptured; }
    // The three state flags: an auto-hide strip keeps its place in a group of strips in them (the
    // first strip of the group, its last one, and the active one, whose buttons show their text).
    BOOL GetFirstStateFlag() const { return m_bFirstStateFlag; }
    BOOL GetSecondStateFlag() const { return m_bSecondStateFlag; }
    BOOL GetThirdStateFlag() const { return m_bThirdStateFlag; }

    // Whether a cursor outside the bar lies near enough to the dock bar for the bar to dock: the
    // sensitivity is scaled by the share of the bar that lies toward the dock bar. Screen rectangles.
    static BOOL IsCursorNearDockBar(CPoint ptCursor, const CRect& rectBar, const CRect& rectDock,
                                    int nSensitivity);
    UINT GetBarID() const { return m_nID; }

protected:
    // The menu's Floating: a tabbed bar's detachable active tab floats alone, any other bar floats at
    // its recent floating place (ControlBarMenu.cpp).
    void FloatFromMenu();

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnNcDestroy();
    void OnDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);

    // The drag's end by Escape, WM_CANCELMODE or ExitDragMode: outline gone, capture released,
    // the kept floating frame destroyed.
    void CancelDrag();
    // Capture and focus given back, drag state cleared: the end of every drag.
    void ReleaseDrag();
    // A drag cancelled in the immediate mode puts the bar, and the neighbours it pushed, back.
    void RestoreDragStartPlace();
    void DestroyKeptMiniFrame();

    BOOL m_bFirstStateFlag = TRUE;
    BOOL m_bSecondStateFlag = TRUE;
    BOOL m_bThirdStateFlag = TRUE;
    int m_nCount = 0;
    void* m_pData = nullptr;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    int m_cxDefaultGap = 2;
    int m_nMRUWidth = 32767;
    CRect m_rectVirtual;
    CRect m_rectDragImmediate;
    // Where the bar had settled, and in which row, when the drag began.
    CRect m_rectDragStart;
    CQXVPDockBarRow* m_pDragStartRow = nullptr;
    HWND m_hwndFocusBeforeDrag = nullptr;
    BOOL m_bCaptured = FALSE;
    UINT m_nID = 0;
    BOOL m_bDragEnded = FALSE;
    int m_nExtraState = 0;
    BOOL m_bExclusiveRow = FALSE;
    CSize m_sizeMin{1, 1};

    DECLARE_MESSAGE_MAP()
};
