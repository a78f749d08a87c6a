#pragma once
// CQXVPTasksPane: a docking pane that shows one of several pages of collapsible task groups. A
// group has a caption and a list of tasks: clickable text lines that send a command to the owner,
// labels, separators, and slots that host a child window (an edit, a check box, a date picker).
// The user moves between pages through a short history (Back, Forward, Home) and a menu of all
// pages, offered in the pane's caption (and the caption of its own floating frame) or, when the
// pane is tabbed, floats in another frame or is told to, on a small navigation toolbar at its top.
//
// The class is large, so its sources are split by concern: TasksPane.cpp (creation, the model and
// the operations the program calls, fonts, commands of hosted controls), TasksPaneHistory.cpp
// (pages, history, navigation commands, the caption text), TasksPaneCaption.cpp (caption buttons,
// their tooltips, the command-UI update), TasksPaneLayout.cpp (scroll state and layout),
// TasksPaneMouse.cpp (hot and pressed items, clicks, scrolling by mouse, the collapse
// animation), TasksPanePaint.cpp (painting) and TasksPaneState.cpp (the state kept in the
// registry). The arithmetic of scrolling and of the animation steps is in TasksPaneMath.
//
// A group's collapse by click animates on timer 4 (30 ms) unless the session is remote; the
// animated height moves by whole rows and ends at exactly the group's full height (or none). The
// scroll buttons auto-scroll on timer 5 (80 ms). User-interface thread only.

#include "platform/afx/Menu.h"
#include "platform/afx/ScrollBar.h"
#include "platform/base/Array.h"
#include "platform/base/StringList.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/ImageList.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/foundation/PointerView.h"
#include "ui/frames/TasksPaneToolBar.h"

#include <memory>
#include <vector>

class CQXVPCaptionMenuButton;
class CQXVPTask;
class CQXVPTasksGroup;
class CQXVPTasksPanePage;

// Caption buttons the pane adds to the docking pane's own.
constexpr UINT QXVP_HTLEFTBUTTON = 23;
constexpr UINT QXVP_HTRIGHTBUTTON = 24;
constexpr UINT QXVP_HTMENUBUTTON = 25;

// Navigation commands.
constexpr UINT QXV_ID_TASKS_BACK = 17020;
constexpr UINT QXV_ID_TASKS_FORWARD = 17021;
constexpr UINT QXV_ID_TASKS_HOME = 17022;
constexpr UINT QXV_ID_TASKS_CLOSE = 17023;
constexpr UINT QXV_ID_TASKS_OTHER = 17024;

class CQXVPTasksPane : public CQXVPDockingControlBar {
    DECLARE_SERIAL(CQXVPTasksPane)
    friend class CTaskCmdUI;

public:
    // A floating frame holding a tasks pane draws as the pane's.
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPDockingControlBar::GetBarFacts();
        facts.isTasksPane = TRUE;
        return facts;
    }

    CQXVPTasksPane();
    ~CQXVPTasksPane() override;

    // ---- Pages and history ----
    int AddPage(LPCTSTR lpszPageLabel);
    int GetPagesCount() const { return static_cast<int>(m_lstTasksPanes.size()); }
    CQXVPTasksPanePage* GetPage(int nPage) const;
    void SetActivePage(int nPageIdx);
    // The page at the current history entry.
    int GetActivePage() const;
    int GetHistoryPos() const { return m_iActivePage; }
    int GetHistoryCount() const { return static_cast<int>(m_arrHistoryStack.GetSize()); }
    BOOL IsBackButtonEnabled() const { return m_iActivePage > 0; }
    BOOL IsForwardButtonEnabled() const { return m_iActivePage < GetHistoryCount() - 1; }
    // Names of the pages before the history position, nearest first, and of those after it.
    void GetPreviousPages(CStringList& lstPrevPages) const;
    void GetNextPages(CStringList& lstNextPages) const;
    CMenu& GetPagesMenu() { return m_menuOther; }

    // ---- Groups and tasks ----
    int AddGroup(int nPageIdx, LPCTSTR lpszGroupName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE,
                 HICON hIcon = nullptr);
    int AddTask(int nGroup, LPCTSTR lpszTaskName, int nTaskIcon = -1, UINT uiCommandID = 0,
                DWORD dwUserData = 0);
    int AddWindowTask(int nGroup, HWND hwndTask, int nWndHeight, BOOL bAutoDestroyWindow = FALSE,
                      DWORD dwUserData = 0);
    int GetGroupCount() const { return static_cast<int>(m_lstTaskGroups.size()); }
    CQXVPTasksGroup* GetGroup(int nGroup) const;
    int GetGroupIndex(const CQXVPTasksGroup* pGroup) const;
    CQXVPTask* GetTask(int nGroup, int nTask) const;
    BOOL CollapseGroup(CQXVPTasksGroup* pGroup, BOOL bCollapse = TRUE);
    void SetCaption(LPCTSTR lpszName);
    const CString& GetCaption() const { return m_strCaption; }

    // ---- Options the program sets ----
    void SetWrapLabelText(BOOL bWrap) { m_bWrapLabels = bWrap; }
    BOOL IsWrapLabelText() const { return m_bWrapLabels; }
    BOOL IsWrapTaskText() const { return m_bWrapTasks; }
    BOOL IsNavigationToolbarForced() const { return m_bUseNavigationToolbar; }
    BOOL IsHistoryMenuButtonsEnabled() const { return m_bHistoryMenuButtons; }

    // ---- Scrolling and layout, as the layout last left them ----
    int GetScrollPos() const { return m_nVertScrollOffset; }
    int GetScrollMax() const { return m_nVertScrollTotal; }
    int GetScrollPage() const { return m_nVertScrollPage; }
    int GetRowHeight() const { return m_nRowHeight; }
    const CRect& GetTasksArea() const { return m_rectTasks; }
    const CRect& GetScrollUpRect() const { return m_rectScrollUp; }
    const CRect& GetScrollDownRect() const { return m_rectScrollDn; }
    const CRect& GetNavToolbarRect() const { return m_rectToolbar; }
    CTasksPaneToolBar& GetNavToolbar() { return m_wndToolBar; }
    // The group whose collapse is being animated, and its height now; null and 0 when none.
    CQXVPTasksGroup* GetAnimatedGroup() const { return m_pAnimatedGroup; }
    int GetAnimatedHeight() const { return m_sizeAnim.cy; }
    BOOL IsAnimationEnabled() const { return m_bAnimationEnabled; }
    CQXVPTasksGroup* GetHotGroup() const { return m_pHotGroupCaption; }
    CQXVPTask* GetHotTask() const { return m_pHotTask; }

    // The nine layout metrics: the pane's own value, or the current look's while it is -1.
    int GetTasksPaneVertMargin() const;
    int GetTasksPaneHorzMargin() const;
    int GetGroupVertOffset() const;
    int GetGroupCaptionHeight() const;
    int GetGroupCaptionHorzOffset() const;
    int GetGroupCaptionVertOffset() const;
    int GetTasksHorzOffset() const;
    int GetTasksIconHorzOffset() const;
    int GetTasksIconVertOffset() const;

    // Whether the pane is a tab of a tabbed bar or floats in a floating frame other than its own.
    BOOL IsTabbedOrInForeignMiniFrame() const;
    // The text the caption shows and the navigation toolbar's menu button takes; the frame is
    // refreshed.
    void UpdateCaption();

    // ---- The pane's own virtual operations ----
    virtual void GoBack();
    virtual void GoForward();
    virtual void GoHome();
    virtual void ShowPanesMenuFromCaption(CQXVPCaptionMenuButton* pMenuButton, CWnd* pWnd);
    virtual void OnClickTask(int nGroupNumber, int nTaskNumber, UINT uiCommandID, DWORD dwUserData);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void SetStatusText(UINT uiStringID);
    virtual void RecalcAndRedraw();
    virtual BOOL IsToolBox() const { return FALSE; }
    virtual void OnFillBackground(CDC* pDC, CRect rectFill);
    virtual void OnDrawTasks(CDC* pDC, CRect rectWorkArea);
    virtual void OnActivatePage(int) {}
    virtual CSize GetGroupBorders() const { return IsToolBox() ? CSize(0, 0) : CSize(1, 1); }
    virtual void ScrollChild(HWND, int) {}
    virtual int AdjustLayout(BOOL bCalcOnly);
    virtual CQXVPTasksGroup* GroupCaptionHitTest(CPoint pt) const;

    // ---- Overrides of the bar classes ----
    BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                  UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = 0x20, DWORD dwControlBarStyle = 0xF,
                  CCreateContext* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Immediate docking whatever the program's mode, with the smart-docking markers when the
    // program docks by them.
    int GetDockMode() const override;
    CQXVPMiniFrameWnd* CreateDefaultMiniFrame(CRect rectInitial) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    void Serialize(CArchive& ar) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void SetCaptionButtons() override;
    void DrawCaption(CDC* pDC, CRect rectCaption) override;
    void OnTrackCaptionButtons(CPoint point) override;
    void StopCaptionButtonsTracking() override;
    void OnCaptionButtonClicked(UINT nHit) override;
    using CQXVPDockingControlBar::AdjustLayout;
    BOOL HidesCaptionButton(UINT nHit) const override;

    // The caption menu of the pane or its floating frame is open.
    BOOL IsCaptionMenuOpen() const { return m_bMenuBtnPressed; }

    // Timers of the pane.
    static constexpr UINT_PTR kAnimationTimer = 4;
    static constexpr UINT_PTR kScrollTimer = 5;
    static constexpr UINT kAnimationDelay = 30;
    static constexpr UINT kScrollDelay = 80;

protected:
    // ---- Model helpers ----
    void RebuildMenu();
    void ChangeActivePage(int nNewPageHistoryIdx, int nOldPageHistoryIdx);
    // The tasks of the current page under the point that take a click (visible, with a command).
    CQXVPTask* TaskHitTest(CPoint pt) const;
    BOOL IsNavigationToolbarShown() const;
    void CreateFonts();
    void CleanUpFonts();
    BOOL CreateNavigationToolbar();
    void RemoveAllGroups();
    // Every page, and every group of every page, in order, for the pane's own walks.
    QXVPointerView<CQXVPTasksPanePage> Pages() const {
        return QXVPointerView<CQXVPTasksPanePage>(m_lstTasksPanes);
    }
    QXVPointerView<CQXVPTasksGroup> Groups() const {
        return QXVPointerView<CQXVPTasksGroup>(m_lstTaskGroups);
    }

    // ---- Layout ----
    void AdjustScroll();
    void UpdateScrollInfo();
    int GetScrollButtonHeight() const;
    // Moves the hosted windows of the current page where the layout put them, hiding the rest.
    void PlaceHostedWindows();
    // Scrolls to the position (clamped) and re-lays out; TRUE when it moved.
    BOOL ScrollTo(int nPos, UINT nRedrawFlags);

    // ---- Mouse and animation ----
    void ClearHotItems(BOOL bRedraw);
    void RedrawTask(CQXVPTask* pTask);
    void RedrawGroupCaption(CQXVPTasksGroup* pGroup);
    void StartCollapseAnimation(CQXVPTasksGroup* pGroup);
    void OnAnimationStep();
    void StopAnimation();
    void OnScrollStep();
    void NotifyStatus(UINT uiStringID, BOOL bOwnerOnly);

    // ---- Message handlers ----
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    void OnOKCommand();
    void OnCancelCommand();
    void OnBack();
    void OnForward();
    void OnHome();
    void OnClose();
    void OnOther();
    void OnUpdateBack(CCmdUI* pCmdUI);
    void OnUpdateForward(CCmdUI* pCmdUI);
    void OnUpdateClose(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    // Back or Forward chosen from a history button's list: the steps to move, 0 for a plain click.
    int HistoryStepsChosen(UINT uiCmd, int nAvailable) const;

    // ---- Data ----
    std::vector<std::unique_ptr<CQXVPTasksPanePage>> m_lstTasksPanes; // page 0 is home
    CArray<int, int> m_arrHistoryStack;
    int m_iActivePage = 0; // the history position
    int m_nMaxHistory = 10;
    std::vector<std::unique_ptr<CQXVPTasksGroup>> m_lstTaskGroups; // every page's
    CQXVPTask* m_pHotTask = nullptr;
    CQXVPTask* m_pClickedTask = nullptr;
    CQXVPTasksGroup* m_pHotGroupCaption = nullptr;
    CQXVPTasksGroup* m_pClickedGroupCaption = nullptr;
    CString m_strCaption;
    HFONT m_hFont = nullptr;
    CScrollBar m_wndScrollVert;
    CFont m_fontBold;
    CFont m_fontBoldUnderline;
    CFont m_fontUnderline;
    CImageList m_lstIcons;
    CSize m_sizeIcon{0, 0};
    BOOL m_bCanCollapse = TRUE;
    CRect m_rectTasks;
    BOOL m_bUseNavigationToolbar = FALSE;
    BOOL m_bHistoryMenuButtons = FALSE;
    CTasksPaneToolBar m_wndToolBar;
    UINT m_uiToolbarBmpRes = 0;
    CSize m_sizeToolbarImage{0, 0};
    CSize m_sizeToolbarButton{0, 0};
    CRect m_rectToolbar;
    BOOL m_bUseScrollButtons = TRUE;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollMode = 0; // -1 up, 0 none, +1 down
    int m_iScrollBtnHeight = 0;
    int m_nVertScrollOffset = 0;
    int m_nVertScrollTotal = 0;
    int m_nVertScrollPage = 0;
    int m_nRowHeight = 0;
    BOOL m_bAnimationEnabled = TRUE;
    CQXVPTasksGroup* m_pAnimatedGroup = nullptr;
    CSize m_sizeAnim{0, 0};
    int m_nClippedHeight = 0;
    ULONGLONG m_nLastAnimTime = 0;
    int m_nVertMargin = -1;
    int m_nHorzMargin = -1;
    int m_nGroupVertOffset = -1;
    int m_nGroupCaptionHeight = -1;
    int m_nGroupCaptionHorzOffset = -1;
    int m_nGroupCaptionVertOffset = -1;
    int m_nTasksHorzOffset = -1;
    int m_nTasksIconHorzOffset = -1;
    int m_nTasksIconVertOffset = -1;
    BOOL m_bOffsetCustomControls = TRUE;
    CMenu m_menuOther;
    BOOL m_bMenuBtnPressed = FALSE;
    BOOL m_bWrapTasks = FALSE;
    BOOL m_bWrapLabels = FALSE;
    // Set while the window text is the page's name rather than the caption.
    BOOL m_bShowingPageName = FALSE;

    DECLARE_MESSAGE_MAP()
};
