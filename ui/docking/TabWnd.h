#pragma once
// CQXVPTabWnd: the concrete tab window, a child with a tab strip along its bottom or top edge and
// the active page filling the rest. It adds the tab styles (0 to 6), the measurement and placement
// of tabs and pages (TabStripMath does the arithmetic), scrolling the strip with its own small
// buttons, a close button that closes the active page, painting through the look, and switching
// tabs with Ctrl+Page Up and Ctrl+Page Down. With the open-files menu the strip shows the tabs that
// fit from its left end and its right button opens a menu of every tab, through the program's
// context-menu manager (none without one).
//
// Sources: TabWnd.cpp, TabWndLayout.cpp, TabWndPaint.cpp, TabWndResize.cpp, TabWndScrollBar.cpp,
// TabWndMenu.cpp (the menu of the tabs), TabWndMDI.cpp (a tab group of the MDI client area).
// User-interface thread only.

#include "platform/afx/ScrollBar.h"
#include "platform/gdi/Font.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/TabButton.h"

#include <array>

class CQXVPTabWnd : public CQXVPBaseTabWnd {
    DECLARE_DYNCREATE(CQXVPTabWnd)
public:
    // Command ids of the strip's buttons.
    static constexpr UINT kScrollLeft = 1;
    static constexpr UINT kScrollRight = 2;
    static constexpr UINT kScrollFirst = 3;
    static constexpr UINT kScrollLast = 4;
    static constexpr UINT kClose = 5;
    // Milliseconds between the scrolls of a held scroll button.
    static constexpr int kScrollRepeatDelay = 50;

    CQXVPTabWnd();
    ~CQXVPTabWnd() override;

    // nStyle 0 to 6; location 0 strip at the bottom, 1 at the top.
    BOOL Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location = 0,
                BOOL bCloseBtn = FALSE);
    void SetTabStyle(int nStyle);
    int GetTabStyle() const { return m_nStyle; }
    void SetHideTabsWhenEmpty(BOOL bHide);
    // Not in style 2. The tabs start at the strip's left end, and a tab chosen from the menu that
    // lies beyond the strip moves to the front.
    void EnableOpenFilesMenu(BOOL bEnable = TRUE);
    BOOL IsOpenFilesMenu() const { return m_bTabDocumentsMenu; }
    void SetActiveTabBoldFont(BOOL bIsBold = TRUE);
    void GetWndArea(CRect& rect) const { rect = m_rectWndArea; }
    int GetScrollOffset() const { return m_nTabsHorzOffset; }
    int GetMaxScrollOffset() const { return m_nTabsHorzOffsetMax; }
    CQXVTabButton& GetButton(UINT nID) { return m_buttons[nID - 1]; }
    // 0 none, 1 the right edge, 2 the bottom edge: a band of kResizeBand pixels there drags the
    // window's size within the bounds its parent gives ("QXVM_GETDRAGBOUNDS") and hands the new
    // rectangle to the parent when let go ("QXVM_ON_DRAGCOMPLETE").
    void SetResizeMode(int nMode);
    int GetResizeMode() const { return m_nResizeMode; }
    // The band, client coordinates; empty without a resize mode.
    const CRect& GetResizeArea() const { return m_rectResize; }
    BOOL IsResizeTracking() const { return m_bTracking; }
    static constexpr int kResizeBand = 5;
    // Style 2: the horizontal scroll bar the active page scrolls by, at the strip's right end.
    CScrollBar& GetSharedScrollBar() { return m_wndScrollBar; }
    const CRect& GetScrollBarSplitter() const { return m_rectSplitter; }
    static constexpr UINT kSharedScrollBarID = 6;

    BOOL IsPtInTabArea(CPoint point) const override { return m_rectTabsArea.PtInRect(point); }
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    void GetTabsRect(CRect& rect) const override { rect = m_rectTabsArea; }
    int GetTabsHeight() const override;
    void CalcTabsHeight() override;
    void RecalcLayout() override;
    BOOL SetActiveTab(int iTab) override;
    void EnableInPlaceEdit(BOOL bEnable) override;
    void DeflateTabRect(CRect& rect) const override;
    CWnd* FindTargetWnd(const CPoint& point) override;
    int GetTabFromPoint(CPoint& point) const override;
    BOOL EnsureVisible(int iTab) override;
    void SwapTabs(int nFisrtTabID, int nSecondTabID) override;
    void MoveTab(int nSource, int nDest) override;
    BOOL SetImageList(HIMAGELIST hImageList) override;
    BOOL LoadImageList(UINT uiID, int cx, COLORREF clrTransp = static_cast<COLORREF>(-1)) override;
    BOOL IsFlatStyle() const override { return m_bFlat; }
    BOOL IsTabStyle4() const override { return m_bStyle4; }
    BOOL IsTabStyle5() const override { return m_bStyle5; }
    BOOL IsTabStyle6() const override { return m_bStyle6; }
    BOOL IsDrawFrame() const override { return m_bDrawFrame; }
    int GetFirstShownTab() const override { return m_nFirstVisibleTab; }
    void HideSingleTab(BOOL bHide = TRUE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual void CalcTabsWidth();
    virtual void AdjustTabsScroll();
    // Style 2: places the shared scroll bar and its splitter box in the strip.
    virtual void CalcTabAreaMetrics();
    // The menu of every shown tab, sorted by label, at the screen point; the tab chosen becomes the
    // active one. Nothing without the program's context-menu manager.
    virtual void ShowTabsMenu(int x, int y);
    // The command of a tab's line in the menu of the tabs.
    static constexpr UINT TabsMenuCommand(int iTab) { return static_cast<UINT>(-100 - iTab); }
    virtual void DrawTab(CDC* pDC, const CQXVPTabInfo* pTab, BOOL bActive);
    // The tracker of a resize drag on the screen, drawn reversibly: the new one drawn, the old one
    // (when given) taken away.
    virtual void DrawResizeTracker(const CRect* pRectNew, const CRect* pRectOld);

    BOOL m_bDrawFrame = TRUE;
    BOOL m_bPlacePages = TRUE;
    BOOL m_bKeepBackground = FALSE;

    // ---- A tab group of the MDI client area (TabWndMDI.cpp) ----
    // The MDI client area marks the groups it makes: their pages are document windows, which a
    // click on a tab activates, and a tab dragged off the strip is the client area's to place
    // ("QXVM_ON_TABGROUPMOUSEMOVE", "QXVM_ON_MOVETABCOMPLETE", "QXVM_ON_CANCELTABMOVE").
    void SetMDITabGroup(BOOL bMDITabGroup) { m_bMDITabGroup = bMDITabGroup; }
    virtual BOOL IsMDITabGroup() const { return m_bMDITabGroup; }
    // The client area marks the group that holds the active document: of the groups, only its
    // active tab is drawn in the bold font.
    void SetActiveInMDITabGroup(BOOL bActive);
    BOOL IsActiveInMDITabGroup() const { return m_bActiveInMDITabGroup; }
    // Makes the tab (-1: the active one) active, activates its document window and gives it the
    // focus.
    void ActivateMDITab(int nTab = -1);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Style 2: the shared bar takes the active page's horizontal scroll state, and the page's own
    // bar goes.
    void SynchronizeScrollBar();
    // Style 2: the splitter box dragged to the point (client coordinates) sizes the shared bar.
    void ResizeScrollBarTo(CPoint point);
    // Style 2: the shared bar's width for a window this wide.
    void SetScrollBarWidthFor(int cx);
    void PaintScrollBarSplitter(CDC* pDC);

    // A press in the resize band starts tracking when the parent gives bounds; TRUE when it did.
    BOOL StartResizeTracking(CPoint point);
    void TrackResize(CPoint ptScreen);
    // Takes the tracker away; unless cancelled, the parent hears of the new rectangle.
    void StopResizeTracking(BOOL bCancel);
    // The client rectangle less the resize band and the gap beside it.
    void CutResizeArea(CRect& rectClient);
    void PaintResizeArea(CDC* pDC);

    // A group's tab drag: TRUE when the client area took the move.
    BOOL MDITabDragMove(CPoint point);
    // The button let go: a tab moved off the strip goes where the client area puts it, else the
    // tab's document is activated.
    void MDITabDragEnd(CPoint point);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    BOOL m_bMDITabGroup = FALSE;
    BOOL m_bActiveInMDITabGroup = FALSE;
    // The dragged tab went beyond the drag distance.
    BOOL m_bMDITabMoved = FALSE;

    // Places the strip, the page, the shown buttons and the tabs.
    void LayOutStrip();
    void ConfigureButtons();
    void SetStyleFlags(int nStyle);
    BOOL IsOverlapping() const { return m_bStyle4 || m_bStyle5 || m_bStyle6; }
    BOOL IsTabAreaHidden() const;
    int ButtonWidth() const;
    // The buttons on show, in the order they stand.
    std::vector<CQXVTabButton*> ShownButtons();
    void ScrollBy(UINT nButton);
    CFont* TabFont(BOOL bActive);
    // The active tab in bold: as set, and in an MDI tab group only in the marked group.
    BOOL IsActiveTabBold() const { return m_bIsActiveTabBold && (!m_bMDITabGroup || m_bActiveInMDITabGroup); }
    void SelectNeighbourTab(int nStep);
    // With the menu of the tabs: a tab reaching past the strip's right end is not shown, but the
    // first tab while active keeps what shows of it when that is more than its overlap.
    void HideTabBeyondStrip(int iTab);

    int m_nStyle = 0;
    BOOL m_bFlat = FALSE;
    BOOL m_bStyle4 = FALSE;
    BOOL m_bStyle5 = FALSE;
    BOOL m_bStyle6 = FALSE;
    BOOL m_bScroll = FALSE;
    BOOL m_bCloseBtn = FALSE;
    BOOL m_bHideTabsWhenEmpty = FALSE;
    BOOL m_bIsActiveTabBold = FALSE;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    std::array<CQXVTabButton, 5> m_buttons;
    int m_nTabsHorzOffset = 0;
    int m_nTabsHorzOffsetMax = 0;
    int m_nTabsTotalWidth = 0;
    int m_nFirstVisibleTab = 0;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    int m_nResizeMode = 0;
    CRect m_rectResize;
    CRect m_rectTracker;
    CRect m_rectDragBounds;
    BOOL m_bTracking = FALSE;
    BOOL m_bSharedScroll = FALSE;
    CScrollBar m_wndScrollBar;
    int m_nScrollBarWidth = 0;
    int m_nFullStripWidth = 0;
    CRect m_rectSplitter;
    BOOL m_bResizingScrollBar = FALSE;
    BOOL m_bInHScroll = FALSE;
    BOOL m_bTabDocumentsMenu = FALSE;
    // The tabs reach past the strip (or it is scrolled): the scroll buttons stand.
    BOOL m_bTabsOverflow = FALSE;

    DECLARE_MESSAGE_MAP()
};
