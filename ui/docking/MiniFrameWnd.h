#pragma once
// CQXVPMiniFrameWnd: the small popup window a control bar floats in when it is docked nowhere. It
// holds one bar, paints its own caption and border through the current look, offers caption
// buttons, can roll itself up to its caption, and is moved with the mouse until it docks again.
// Its dock site (the frame that made it) lists it in its dock manager.
//
// Sources by concern: MiniFrameWnd.cpp (creation, the bar it holds, layout, focus, state),
// MiniFrameWndCaption.cpp (border, caption, hit testing, caption buttons, tooltips, roll-up) and
// MiniFrameWndMove.cpp (moving with the mouse and docking). User-interface thread only; the
// static map and list are shared by every floating frame without locking.

#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/Wnd.h"
#include "platform/base/List.h"
#include "platform/base/Map.h"
#include "platform/base/ObList.h"
#include "ui/docking/DragFrameImpl.h"
#include "ui/foundation/LookSubjects.h"

#include <memory>
#include <vector>

class CArchive;
class CQXVPBaseControlBar;
class CQXVPCaptionButton;
class CQXVPControlBar;
class CQXVPDockManager;
class CQXVPDockingControlBar;
class CQXVPSmartDockingManager;
struct NMHDR;

class CQXVPMiniFrameWnd : public CWnd, public CQXVPMiniFrameSubject {
    DECLARE_SERIAL(CQXVPMiniFrameWnd)
public:
    // What the looks read of the frame: the kind of bar it holds and how it is dragged.
    QXVMiniFrameFacts GetMiniFrameFacts() const override;

    // Caption-button mask bits.
    static constexpr DWORD kPinButton = 0x01;
    static constexpr DWORD kCloseButton = 0x02;
    static constexpr DWORD kHit8Button = 0x04;
    static constexpr DWORD kMenuButton = 0x10;
    // Hit codes of the caption buttons.
    static constexpr UINT kHitPin = 9;
    static constexpr UINT kHitClose = 20;
    static constexpr UINT kHitMenu = 25;
    // The two timers the frame runs.
    static constexpr UINT_PTR kDelayedDockTimer = 4;
    static constexpr UINT_PTR kRollUpTimer = 5;

    CQXVPMiniFrameWnd();
    ~CQXVPMiniFrameWnd() override;

    virtual BOOL CanBeAttached(CQXVPDockingControlBar* pTarget) const;
    virtual BOOL IsCursorInFrame() const;
    virtual BOOL CanRollUp() const;
    virtual int GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual BOOL QueryBarState() const;
    virtual void AddControlBar(CQXVPBaseControlBar* pWnd);
    virtual void RemoveControlBar(CQXVPBaseControlBar* pWnd, BOOL bDestroy = FALSE,
                                  BOOL bNoDelayedDestroy = FALSE);
    virtual void ReplaceControlBar(CQXVPBaseControlBar* pBarOrg, CQXVPBaseControlBar* pBarReplaceWith);
    virtual CQXVPControlBar* DockControlBar(BOOL& bWasDocked);
    virtual void UpdateGrippers() {}
    virtual void SetCaptionButtons(DWORD dwButtons);
    virtual BOOL DockFrame(int nStatus, CQXVPBaseControlBar* pTarget, int nDockMethod);
    virtual void MoveMiniFrame(int dx, int dy);
    virtual void DockToRecentPos();
    virtual BOOL CanBeDocked() const;
    virtual int GetControlBarCount() const;
    virtual int GetVisibleBarCount() const;
    virtual CWnd* GetControlBar() const;
    virtual CWnd* GetFirstVisibleBar() const;
    virtual DWORD GetDockMode() const;
    virtual void SizeToContent();
    virtual CString GetCaptionText();
    virtual void CalcBorderSize(CRect& rectBorderSize) const;
    virtual void GetInsertionRect(CWnd* pDragged, CPoint pt, CRect& rectInsertion, BOOL& bDrawTab,
                                  CQXVPDockingControlBar*& pTarget, BOOL bSkipSelf = FALSE);
    virtual CQXVPControlBar* BarFromPoint(int x, int y, int nSensitivity, BOOL bCheckVisibility);
    virtual void GetCaptionRect(CRect& rectCaption) const;
    virtual void AdjustLayout();
    virtual void AdjustBarLayout();
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1));
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1));
    virtual void ReattachLoadedBars(CQXVPDockManager* pDockManager);
    virtual void StoreRecentDockSiteInfo(CQXVPControlBar*) {}
    virtual void StoreRecentTabRelatedInfo(CQXVPDockingControlBar*, CQXVPDockingControlBar*) {}
    virtual void OnShowControlBar(CQXVPDockingControlBar*, BOOL) {}
    virtual UINT HitTest(CPoint point, BOOL bDetectCaption);
    virtual void ValidateEmbeddedBar();
    virtual void StartRollUp();
    virtual void StopRollUp();
    virtual void RecalcBarFrames() {}
    virtual BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, CCreateContext* pContext = nullptr);
    virtual void SetDragMode(BOOL bOnOff);
    virtual void EnterDragMode(HWND hWndToDestroyOnRelease = nullptr);
    virtual void OnDrawBorder(CDC* pDC);
    virtual void OnDrawCaptionButtons(CDC* pDC);
    virtual void TransferDragStateToBar();
    virtual BOOL CanCloseMiniFrame();
    virtual void CloseMiniFrame();
    virtual void OnCaptionButtonClick(UINT nHit);
    virtual CQXVPDockingControlBar* DockByDrag(BOOL& bWasDocked);
    virtual void AddButton(UINT nHit);
    virtual void OnTrackCaptionButtons(CPoint point);
    virtual void StopCaptionButtonsTracking();
    virtual void CalcMinSize(MINMAXINFO* lpMMI, CSize sizeBarMin);
    virtual void CheckRollUp();
    virtual void RecalcCaptionHeight();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Serialize(CArchive& ar) override;

    // The floating-bar map: control id of every floating bar to the bar's window. A bar with
    // id -1 registers only when it is a tabbed bar, through the ids of its tab panes.
    static BOOL RegisterFloatingBar(CQXVPBaseControlBar* pBar, BOOL bAdd);
    static CQXVPBaseControlBar* FindFloatingBarByID(UINT nID);
    static void RedrawAll();
    // Every floating frame that exists, by window handle.
    static const CList<HWND, HWND>& FrameList() { return s_lstFrames; }

    void GetRecentFloatingRect(LPRECT lpRect) const;
    void SetRecentFloatingRect(const CRect& rect) { m_rectRecentFloatingRect = rect; }
    void SetDelayedDockTimer(UINT nElapse);
    void KillDelayedDockTimer();
    CQXVPCaptionButton* FindButton(UINT nHit) const;
    CQXVPCaptionButton* FindButton(CPoint point) const { return ButtonFromPoint(point); }
    void RemoveAllButtons();
    void InsertCaptionButton(std::unique_ptr<CQXVPCaptionButton> pButton);
    void ArrangeButtons();
    void UpdateTooltips();
    void UpdateTooltipRects();
    CQXVPCaptionButton* ButtonFromPoint(CPoint point) const;
    void RedrawButton(const CQXVPCaptionButton* pButton);
    int GetButtonsWidth() const;
    void StartRollUpTimer();
    void StopRollUpTimer();
    BOOL NotifyDockSiteOfMove();
    // Smart docking while the frame moves: whether a move of this frame shows the markers, the dock
    // manager's markers when it has any, and the end of them.
    BOOL CanStartSmartDocking() const;
    CQXVPSmartDockingManager* FindSmartDocking() const;
    void StopSmartDocking();
    // How the move of a frame just torn off a menu ended: it could not start (no bar, or the mouse
    // is taken), the button was released where the frame now lies, or the move was cancelled (the
    // right button, Escape, or the program ending).
    enum TearOffMove { kTearOffNotMoved, kTearOffReleased, kTearOffCancelled };
    // Moves the frame with the mouse, held by the top of its caption, until the move ends.
    TearOffMove MoveTearOffFrame();
    void MoveDragFrame();

    HWND GetDockSite() const { return m_hWndDockSite; }
    CWnd* GetDockSiteFrameWnd() const { return CWnd::FromHandlePermanent(m_hWndDockSite); }
    // The dock manager of the dock site; null while the frame has none.
    CQXVPDockManager* GetDockManager() const;
    DWORD GetCaptionButtonsMask() const { return m_dwCaptionButtons; }
    BOOL IsMoving() const { return m_bCaptured; }
    BOOL IsRolledUp() const { return m_bRolledUp; }
    // The frame's height before it rolled up; what a saved layout keeps.
    int GetHeightBeforeRollUp() const { return m_nHeightBeforeRollUp; }
    BOOL GetPinState() const { return m_bPinned; }
    void SetPinState(BOOL bPinned) { m_bPinned = bPinned; }
    BOOL IsActive() const { return m_bActive; }
    // What the frame was asked to do with its target: 0 nothing, 1 dock beside it, 2 add a tab.
    int GetDockStatus() const { return m_nDockStatus; }
    void SetHideWhenEmpty(BOOL bHide) { m_bHideWhenEmpty = bHide; }

    // Set by a bar that has just been floated by dragging: the next mouse move only clears it.
    BOOL m_bBlockMove = FALSE;
    // How often (ms) a frame that rolls up looks where the cursor is, and whether the frames'
    // window class keeps the pixels under a frame for when it goes away.
    static int s_nRollUpTimerInterval;
    static BOOL s_bUseSaveBits;

protected:
    void PostNcDestroy() override;
    // Adds the caption buttons of the set to the empty caption; the set the frame then records.
    virtual DWORD AddCaptionButtons(DWORD dwButtons);
    // The caption text between the buttons, in the colour the look gave.
    void DrawCaptionText(CDC* pDC, const CRect& rectCaption, COLORREF clrText);
    CQXVPBaseControlBar* GetContainedBar() const;
    CQXVPControlBar* GetContainedControlBar() const;
    // The bar the frame holds when that floats as a toolbar, or null: a floating toolbar's frame has
    // thin borders without corners, does not take the activation from its frame and snaps to the
    // toolbar while sized.
    CQXVPControlBar* GetContainedToolBar() const;
    // Ends a move that runs: capture released, moving flag cleared, the bar told.
    void EndMove();
    // Docks the bar at the frame edge where the outline showed it; TRUE when it docked.
    BOOL DockAtOutlinePlace(const CRect& rectPlace);
    // Docks a bar that is not a docking pane in the dock bar under the cursor; the bar when it
    // docked, else null.
    CQXVPControlBar* DockPlainBarAtCursor(CQXVPControlBar& bar, BOOL& bWasDocked);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnSetFocus(CWnd* pOldWnd);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnNcCreate(WPARAM wParam, LPARAM lParam);
    BOOL OnNcActivate(BOOL bActive);
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnCheckEmptyState(WPARAM wParam, LPARAM lParam);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnTimer(UINT_PTR nIDEvent);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMoving(UINT fwSide, LPRECT pRect);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCancelMode();
    // One move step over the markers: shows or hides them, moves the central group over the pane or
    // the view under the cursor, and shows the place of a lit marker. TRUE when the frame stays put.
    BOOL TrackSmartDocking(CQXVPSmartDockingManager& smart, CPoint ptCursor);
    // The pane the cursor offers as a tab target (on its caption or tabs), and the pane under it.
    CQXVPDockingControlBar* SmartTabTarget(CQXVPDockingControlBar& pane, CPoint ptCursor,
                                           CQXVPDockingControlBar*& pPaneUnder);
    // The central group over the pane under the cursor when it takes this frame's pane, else over
    // the view when the cursor is there, else hidden unless a side marker is lit.
    void PlaceCentralGroup(CQXVPSmartDockingManager& smart, CQXVPDockingControlBar& pane,
                           CQXVPDockingControlBar* pPaneUnder, CPoint ptCursor);

    BOOL m_bActive = FALSE;
    int m_nCaptionHeight = 0;
    // Newest first: the first button added takes the outermost place.
    std::vector<std::unique_ptr<CQXVPCaptionButton>> m_lstCaptionButtons;
    DWORD m_dwCaptionButtons = 0;
    CToolTipCtrl m_ToolTip;
    CQXVPDockingControlBar* m_pDockingTarget = nullptr;
    HWND m_hEmbeddedBar = nullptr;
    BOOL m_bCaptured = FALSE;
    BOOL m_bMoved = FALSE;
    CPoint m_ptPressed{-1, -1};
    int m_nDockStatus = 0;
    int m_nMinTrackX = 0;
    int m_nMinTrackY = 0;
    UINT m_nHit = 0;
    UINT m_nHot = 0;
    CRect m_rectRedraw;
    UINT_PTR m_nDelayedDockTimer = 0;
    UINT_PTR m_nRollTimerID = 0;
    BOOL m_bRolledUp = FALSE;
    int m_nHeightBeforeRollUp = 0;
    BOOL m_bPinned = FALSE;
    // Its hot point is the cursor at the last move step, its drag rectangle the frame's rectangle after it.
    CQXVPDragFrameImpl m_dragFrameImpl;
    BOOL m_bHideWhenEmpty = FALSE;
    HWND m_hWndDockSite = nullptr;
    HWND m_hWndToDestroyOnRelease = nullptr;
    HWND m_hWndLastFocus = nullptr;
    UINT m_nRestoredEmbeddedBarID = 0;
    CRect m_rectRecentFloatingRect{0, 0, 100, 100};
    // Cleared while the window is being made: a frame whose creation fails is its caller's to delete.
    BOOL m_bAutoDelete = FALSE;

    static CMap<UINT, UINT, HWND, HWND> s_mapFloatingBars;
    static CList<HWND, HWND> s_lstFrames;
    // Set while a floating frame is inside its mouse-move handler.
    static BOOL s_bInMouseMove;

    DECLARE_MESSAGE_MAP()
};
