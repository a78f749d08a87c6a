#pragma once
// CQXVPDockingControlBar: the resizable pane. It has a caption with small buttons (close, auto-hide
// pin, menu), docks at a frame edge beside a default slider whose container tree holds it, beside
// other panes, as a tab of another pane, floats in a single or multi mini-frame, and hides behind a
// button on an auto-hide strip.
//
// The class is large, so its sources are split by concern: DockingControlBar.cpp (creation,
// caption, caption buttons, mouse, keyboard, tooltips, closing), DockingControlBarDocking.cpp
// (docking at edges, beside panes, as tabs, back to the recent place) and
// DockingControlBarAutoHide.cpp (the auto-hide mode and its sliding).
//
// Hover tracking of the caption buttons: idle -> (cursor over a button) highlighted, holding the
// capture -> (button-down) pressed -> (button-up on it) the button's action; leaving the buttons
// or WM_CANCELMODE returns to idle and gives the capture back. User-interface thread only.

#include "platform/afx/ToolTipCtrl.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/ControlBar.h"

#include <memory>
#include <vector>

class CQXVPAutoHideButton;
class CQXVPAutoHideToolBar;
class CQXVPBarContainerManager;
class CQXVPSlider;

// Hit codes of the pane's caption buttons.
constexpr UINT QXVP_HTCLOSE = 19;
constexpr UINT QXVP_HTPIN = 9;
constexpr UINT QXVP_HTMENU = 8;

// What a pane dragged over another pane (or a frame edge) would do there.
enum QXVP_DOCKING_ANSWER {
    QXVP_DOCK_NONE = 0,
    QXVP_DOCK_BESIDE = 2, // beside the target, or at the frame edge without a target
    QXVP_DOCK_TAB = 3,    // as a tab of the target
};

class CQXVPDockingControlBar : public CQXVPControlBar {
    DECLARE_SERIAL(CQXVPDockingControlBar)
public:
    CQXVPDockingControlBar();
    ~CQXVPDockingControlBar() override;

    // ---- Creation ----
    using CQXVPControlBar::Create;
    using CQXVPControlBar::CreateEx;
    virtual BOOL CreateWithSize(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                                UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                DWORD dwTabbedStyle = 0x20, DWORD dwControlBarStyle = 0xF);
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle, DWORD dwTabbedStyle = 0x20, DWORD dwControlBarStyle = 0xF,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                          BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = 0x20,
                          DWORD dwControlBarStyle = 0xF, CCreateContext* pContext = nullptr);

    // ---- The pane's own virtual interface ----
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    virtual BOOL IsTabLocationBottom() const;
    // Screen point: a caption button's hit code, HTCLIENT, HTCAPTION (when bCaptionAnswer), 0
    // outside the window, HTERROR elsewhere.
    virtual int HitTestCaptionButtons(CPoint point, BOOL bCaptionAnswer);
    virtual BOOL IsOtherBarHorizontal(CQXVPBaseControlBar* pBar) const;
    virtual BOOL IsAutoHideAllEnabled() const { return m_bEnableAutoHideAll; }
    // The docking answer (QXVP_DOCKING_ANSWER) for a pane dragged to the screen point over this one.
    virtual int HitTest(CPoint point, int nSensitivity);
    virtual CQXVPDockingControlBar* AttachToTabWnd(CQXVPDockingControlBar* pTargetBar, int nDockMethod,
                                                   BOOL bSetActive = TRUE,
                                                   CQXVPDockingControlBar** ppTabbedControlBar = nullptr);
    virtual CQXVPBaseTabbedBar* CreateTabbedControlBar();
    virtual BOOL DockNextToBar(CQXVPDockingControlBar* pTargetBar, DWORD dwAlignment,
                               LPCRECT lpRect = nullptr);
    virtual BOOL DockContainer(CQXVPBarContainerManager& barContainerManager, DWORD dwAlignment);
    virtual void NotifyAfterDock();
    virtual CQXVPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CQXVPAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                                  BOOL bUseTimer = TRUE);
    virtual BOOL AutoHideButtonFollowsPane() const { return s_autoHideButtonFollowsPane; }
    virtual BOOL IsNotSlidingIn() const;
    virtual int GetAutoHideSlideMode() const { return m_nSlideMode; }
    void CopyState(CQXVPBaseControlBar* pOrgBar) override;
    virtual void StoreRecentTabRelatedInfo();
    virtual void OnCaptionButtonClicked(UINT nHit);
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    virtual void OnTrackCaptionButtons(CPoint point);
    virtual void StopCaptionButtonsTracking();
    virtual void SetCaptionButtons();
    // A pane may keep caption buttons of its own out of its caption for a while.
    virtual BOOL HidesCaptionButton(UINT) const { return FALSE; }
    virtual BOOL CheckAutoHideCondition();
    virtual BOOL CheckStopSlideCondition(BOOL bDirection);
    virtual void Slide(BOOL bSlideOut);

    // ---- Overrides ----
    BOOL IsResizable() const override { return TRUE; }
    BOOL IsVisible() const override;
    BOOL CanAcceptBar(const CQXVPBaseControlBar* pBar) const override;
    BOOL CanBeAttached() const override { return TRUE; }
    int GetCaptionHeight() const override;
    BOOL IsInMultiMiniFrame() const override;
    BOOL CanAutoHide() const override;
    void EnableGripper(BOOL bEnable) override;
    BOOL DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect = nullptr, DWORD dwDockFlags = 1,
                           CQXVPBaseControlBar* pTargetBar = nullptr, int nIndex = -1,
                           BOOL bOuterEdge = FALSE) override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;
    CQXVPBaseControlBar* DockOnDrag(BOOL& bDocked) override;
    using CQXVPControlBar::FindDockTarget;
    // The docking answer for the cursor, and the pane (or null) it concerns.
    virtual int FindDockTarget(int nSensitivity, CQXVPBaseControlBar*& pTargetBar);
    BOOL Dock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) override;
    BOOL DockIntoDockBar(CQXVPDockBar* pDockBar, LPCRECT lpRect, int nDockMethod) override;
    void StoreRecentDockSiteInfo() override;
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnAfterChangeParent(CWnd* pWndOldParent) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    BOOL OnBeforeFloat(CRect& rectFloat, int nDockMethod) override;
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    void ToggleAutoHide() override;
    void OnPressCloseButton() override;
    void EnterDragModeKeepHotSpot() override {}
    void DrawDragOutline(const CRect* pRectNew, const CRect* pRectOld) override;
    void OnAfterDock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) override;
    void EnterDragMode(BOOL bChangeHotPoint) override;
    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- Default slider ----
    CQXVPSlider* GetDefaultSlider() const;
    HWND GetDefaultSliderHwnd() const { return m_hDefaultSlider; }
    void SetDefaultSlider(HWND hSliderWnd);
    void ClearDefaultSlider();
    static CQXVPSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent,
                                            CRuntimeClass* pSliderRTC = nullptr);

    // ---- Caption buttons ----
    CQXVPCaptionButton* FindCaptionButton(UINT nHit) const;
    void EnableCaptionButton(UINT nHit, BOOL bEnable);
    void RemoveCaptionButtons();
    CQXVPCaptionButton* CaptionButtonFromPoint(CPoint point) const;
    void RedrawCaptionButton(CQXVPCaptionButton* pButton);
    void UpdateTooltipRects();
    int GetCaptionButtonCount() const { return static_cast<int>(m_arrButtons.size()); }
    CQXVPCaptionButton* GetCaptionButton(int nIndex) const { return m_arrButtons[nIndex].get(); }
    BOOL IsActive() const { return m_bActive; }
    BOOL HasGripper() const { return m_bHasGripper; }

    // ---- Docking and tabbing ----
    BOOL ReplaceControlBar(CQXVPDockingControlBar* pBarToReplaceWith, int nDockMethod,
                           BOOL bRegisterWithFrame = FALSE);
    // The pane's share, in percent, of the container node that holds it.
    int GetSizeShare() const { return m_nSizeShare; }
    void SetSizeShare(int nShare) { m_nSizeShare = nShare; }
    CRuntimeClass* GetTabbedControlBarRTC() const { return m_pTabbedControlBarRTC; }
    void SetTabbedControlBarRTC(CRuntimeClass* pRTC) { m_pTabbedControlBarRTC = pRTC; }

    // ---- Auto-hide mode ----
    void LeaveAutoHideMode(CQXVPDockingControlBar* pFirstBarInGroup);
    void SetAutoHideStrip(CQXVPAutoHideToolBar* pAutoHideBar, CQXVPAutoHideButton* pAutoHideButton);
    void SetAutoHideSuspended(BOOL bSuspend) { m_bIsHiding = bSuspend; }
    void BeginSlide(BOOL bSlideOut, BOOL bUseTimer);
    void EnableAutoHideAll(BOOL bEnable = TRUE) { m_bEnableAutoHideAll = bEnable; }
    CQXVPAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
    CQXVPAutoHideToolBar* GetAutoHideToolBar() const { return m_pAutoHideBar; }
    const CRect& GetAutoHideFullRect() const { return m_rectRestored; }
    BOOL IsSliding() const { return m_bIsSliding; }

    // ---- Settings shared by every pane ----
    static int s_captionMargin;
    static int s_captionButtonGap;
    static BOOL s_hideUnusableButtons;
    static BOOL s_showMenuButton;
    static int s_autoHideCheckInterval;
    static int s_slideTimerInterval;
    static int s_slideSteps;
    static int s_defaultSlideMode;
    static BOOL s_autoHideButtonFollowsPane;

protected:
    // ---- Message handlers (caption, mouse, keyboard, tooltips, closing) ----
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnDestroy();
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);

    // A caption drag in the immediate mode: the pane floats once the cursor has left the drag
    // threshold around the hot spot (client coordinates).
    void FollowCaptionDrag(CPoint point);
    // Which window a drag that Escape ends belongs to: the pane's own caption drag, its tabbed bar's
    // or that bar's floating frame, or the floating frame smart docking moves; null for none.
    HWND WindowToCancelOnEscape() const;
    // The release of a pressed caption button over it: the button's action.
    void OnCaptionButtonReleased(CQXVPCaptionButton* pButton);
    // The pin released (the auto-hide concern): one pane, or with Ctrl every pane of the group.
    void OnPinButtonReleased();
    // The bar menu, opened below the menu caption button.
    void ShowMenuBelowButton(CQXVPCaptionButton* pButton);
    // The close button released: the frame's veto, then OnPressCloseButton.
    void OnCloseButtonReleased();
    // Docks beside the target pane (or at a frame edge without one) by the dock method; TRUE when
    // the pane docked. A tabbed bar sends its tabs back one by one instead where it can.
    virtual BOOL DockIntoPlace(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod);
    // Dock methods 2 and 3: back into the recorded container, tab group or frame edge.
    BOOL DockAtRecentPlace(LPCRECT lpRect, int nDockMethod);
    // ShowControlBar of a pane in auto-hide mode: it slides out through its button.
    void ShowAutoHiddenPane(BOOL bShow, BOOL bDelay, BOOL bActivate);
    // Places the caption buttons along the caption of a window of the given width and hides those
    // that take no part.
    void ArrangeCaptionButtons(int nWindowWidth);
    // A window resized without a frame change keeps its caption buttons where they were: they are
    // placed again for the width they are drawn and hit-tested at.
    void FollowWindowWidth(int nWindowWidth);
    // The caption band in window coordinates.
    CRect GetCaptionRect() const;

    // Caption drag: the mark, and whether the cursor lay inside at the first move.
    BOOL m_bPrepareToFloat = FALSE;
    BOOL m_bReadyToFloat = FALSE;
    BOOL m_bFirstMoveTaken = FALSE;
    int m_cyGripper = 0;
    BOOL m_bHasGripper = FALSE;
    BOOL m_bActive = FALSE;
    // When not empty, the next non-client paint is clipped to it (window coordinates).
    CRect m_rectRedraw;
    int m_nSizeShare = 100;
    BOOL m_bEnableAutoHideAll = TRUE;

    // Auto-hide state.
    BOOL m_bAutoHideMode = FALSE;
    UINT_PTR m_nAutoHideConditionTimerID = 0;
    UINT_PTR m_nSlideTimer = 0;
    int m_nSlideStep = 0;
    int m_nSlideTicks = 0;
    CRect m_rectRestored; // the full rectangle
    BOOL m_bIsSliding = FALSE;
    BOOL m_bIsHiding = FALSE; // the cursor watch is suspended
    BOOL m_bIsSlidingIn = FALSE;
    int m_nSlideMode = 1;
    CQXVPAutoHideButton* m_pAutoHideButton = nullptr;
    CQXVPAutoHideToolBar* m_pAutoHideBar = nullptr;

    std::vector<std::unique_ptr<CQXVPCaptionButton>> m_arrButtons;
    CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
    HWND m_hDefaultSlider = nullptr;
    UINT m_nHotHit = 0;     // highlighted caption button
    UINT m_nPressedHit = 0; // pressed caption button
    BOOL m_bCaptionButtonsCaptured = FALSE;
    int m_nArrangedWidth = -1; // the window width the caption buttons were placed for
    CToolTipCtrl m_ToolTip;

    // The system's drag rectangle, read once.
    static CSize s_sizeDragSensitivity;

    DECLARE_MESSAGE_MAP()
};
