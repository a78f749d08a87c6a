#pragma once
// CQXVPBaseTabWnd: a window holding a row of tabs, each tab owning one page window, showing the
// active tab's page. It keeps the tab model, the active tab and its notifications to the parent
// (and the top-level frame), tab colours, images and icons, tooltips, renaming, reordering and
// tearing a tab off into a floating pane. Where the strip lies, how tabs are measured and painted
// and where the page goes belong to the concrete tab window.
//
// The active index follows its page: inserting or removing a tab before the active one moves the
// index, never the page shown. The mouse and keyboard handling lives in BaseTabWndMouse.cpp.
//
// User-interface thread only.

#include "platform/afx/Edit.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/Wnd.h"
#include "platform/base/Array.h"
#include "platform/gdi/ImageList.h"
#include "ui/docking/RestoredTabInfo.h"
#include "ui/docking/SavedLayoutStream.h"
#include "ui/docking/TabDropTarget.h"
#include "ui/docking/TabInfo.h"
#include "ui/foundation/LookSubjects.h"

#include <memory>
#include <vector>

class CArchive;
class CQXVPBaseTabbedBar;
class CQXVPMiniFrameWnd;

// What a parent answering "QXVM_ON_GET_TAB_TOOLTIP" (lParam) reads and fills: the tab window and
// the tab asked about, and the text to show, empty for no tooltip.
struct CQXVPTabToolTipInfo {
    CString m_strText;
    class CQXVPBaseTabWnd* m_pTabWnd = nullptr;
    int m_nTabIndex = -1;
};

class CQXVPBaseTabWnd : public CWnd, public CQXVPTabsSubject {
    DECLARE_DYNAMIC(CQXVPBaseTabWnd)
public:
    QXVTabFacts GetTabFacts(int iTab) const override;

    CQXVPBaseTabWnd();
    ~CQXVPBaseTabWnd() override;

    // ---- Geometry, supplied by the concrete window ----
    virtual BOOL IsPtInTabArea(CPoint point) const = 0;
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const = 0;
    virtual void RecalcLayout() = 0;
    virtual BOOL SetActiveTab(int iTab) = 0;
    virtual void EnableInPlaceEdit(BOOL bEnable) = 0;
    virtual void DeflateTabRect(CRect& rect) const = 0;
    virtual CWnd* FindTargetWnd(const CPoint& point) = 0;

    // ---- Images ----
    virtual BOOL SetImageList(HIMAGELIST hImageList);
    // The tab images from a bitmap resource cut into images cx wide; clrTransp is the transparent
    // colour, -1 for none. FALSE when the bitmap does not load.
    virtual BOOL LoadImageList(UINT uiID, int cx, COLORREF clrTransp = static_cast<COLORREF>(-1));
    virtual void ClearImageList();
    virtual void CalcTabsHeight();
    virtual int GetTabsHeight() const { return m_nTabsHeight; }
    virtual void GetTabsRect(CRect& rect) const { rect.SetRectEmpty(); }

    // ---- Tabs ----
    virtual void AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = static_cast<UINT>(-1),
                        BOOL bDetachable = TRUE);
    virtual void InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt,
                           UINT uiImageId = static_cast<UINT>(-1), BOOL bDetachable = TRUE);
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    virtual BOOL DetachTab(int nDockMethod, int nTabNum = -1, BOOL bHide = FALSE);
    virtual int GetVisibleTabsNum() const;
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
    virtual int GetTabsNum() const { return static_cast<int>(m_arTabs.size()); }
    virtual CWnd* GetTabWnd(int iTab) const;
    virtual CWnd* GetTabWndNoWrapper(int iTab) const;
    virtual BOOL GetTabRect(int iTab, CRect& rect) const;
    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const;
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
    virtual UINT GetTabImage(int iTab) const;
    virtual BOOL SetTabImage(int iTab, UINT uiImage);
    virtual BOOL IsTabIconOnly(int iTab) const;
    virtual BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE, BOOL bAlwaysShowToolTip = FALSE);
    virtual BOOL SetTabHicon(int iTab, HICON hIcon);
    virtual HICON GetTabHicon(int iTab) const;
    virtual COLORREF GetTabBkColor(int iTab) const;
    virtual BOOL SetTabBkColor(int iTab, COLORREF color = static_cast<COLORREF>(-1));
    virtual COLORREF GetTabTextColor(int iTab) const;
    virtual BOOL SetTabTextColor(int iTab, COLORREF color = static_cast<COLORREF>(-1));
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual BOOL EnableTabDetach(int iTab, BOOL bEnable);

    // ---- Renaming in place ----
    virtual BOOL StartRenameTab(int iTab);
    virtual BOOL RenameTab();
    virtual BOOL OnRenameTab(int, CString&) { return TRUE; }

    // ---- The active tab and lookups ----
    virtual int GetActiveTab() const { return m_iActiveTab; }
    virtual CWnd* GetActiveWnd() const;
    virtual int GetTabFromPoint(CPoint& point) const;
    virtual int GetTabFromHwnd(HWND hwnd) const;
    virtual int GetTabByID(int id) const;
    virtual BOOL EnsureVisible(int) { return FALSE; }

    // ---- Colours and sizes ----
    virtual void SetActiveTabColor(COLORREF clr);
    virtual void SetActiveTabTextColor(COLORREF clr);
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetImageSize() const { return m_sizeImage; }
    virtual CImageList* GetImageList() const;
    virtual BOOL HasTabImage(int iTab) const;
    virtual void SetTabBorderSize(int nTabBorderSize, BOOL bRepaint = TRUE);
    virtual int GetTabBorderSize() const { return m_nTabsHeight == 0 ? 0 : m_nTabBorderSize; }

    // ---- Order ----
    virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual CWnd* GetFirstVisibleTabFrom(int iStart, int& iTabNum) const;
    virtual CWnd* GetFirstVisibleTab(int& iTabNum) const { return GetFirstVisibleTabFrom(0, iTabNum); }
    virtual CWnd* GetLastVisibleTab(int& iTabNum) const;
    virtual void SwapTabs(int nFisrtTabID, int nSecondTabID);
    virtual void MoveTab(int nSource, int nDest);
    virtual void GetMaxWindowSize(CSize& sizeMax) const;
    virtual void OnChangeTabs() {}

    // ---- Notifications ----
    virtual void FireChangeActiveTab(int nNewTab);
    virtual BOOL FireChangingActiveTab(int nNewTab);

    virtual void SetLocation(int location);
    int GetLocation() const { return m_location; }
    virtual BOOL IsTabVisible(int iTab) const;

    // ---- Look queries, answered by the concrete window ----
    virtual BOOL IsFlatStyle() const { return FALSE; }
    virtual BOOL IsTabStyle4() const { return FALSE; }
    virtual BOOL IsTabStyle5() const { return FALSE; }
    virtual BOOL IsTabStyle6() const { return FALSE; }
    virtual BOOL IsDrawFrame() const { return FALSE; }

    virtual BOOL IsInPlaceEdit() const { return m_bIsInPlaceEdit; }
    virtual int GetFirstShownTab() const { return -1; }
    virtual BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    virtual void HideSingleTab(BOOL bHide = TRUE);
    virtual BOOL HasColoredTabs() const;
    virtual void ClearTabs();
    virtual int GetTabOrActive(int iTab) const { return iTab == -1 ? m_iActiveTab : iTab; }
    virtual CWnd* CreateWrapper(CWnd* pWndToWrap, LPCTSTR lpszTabLabel, BOOL bDetachable);
    // The class plain detachable windows are wrapped in (a CQXVPDockingCBWrapper or one derived
    // from it); the outlook window wraps its pages in its own docking pane.
    void SetDockingBarWrapperRTC(CRuntimeClass* pRTC) { m_pDockingBarWrapperRTC = pRTC; }
    virtual void InitAutoColors();
    virtual BOOL IsActivateOnButtonUp() const { return m_bActivateOnBtnUp; }

    // ---- A toolbar button dragged over the window while the toolbars are customized ----
    // The drop target has activated the tab under the button already; the window takes nothing.
    virtual BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
    virtual DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() {}
    virtual DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

    // The tab window's record of a saved layout, written and read by the layout's stream.
    void Serialize(CArchive& ar) override;
    docking::layout::TabWndRecord GetTabWndRecord() const;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetTabID(int iTab) const;
    int FindTabByCtrlID(UINT nID, CQXVPTabInfo*& pTab) const;
    void InvalidateTab(int iTab);
    void StartTabDrag();
    void SetDrawNoPrefix(BOOL bNoPrefix, BOOL bRedraw = TRUE);
    BOOL IsDrawNoPrefix() const { return m_bLabelNoPrefix; }
    void EnableAutoColor(BOOL bEnable = TRUE);
    BOOL IsAutoColor() const { return m_bIsAutoColor; }
    void SetAutoColors(const CArray<COLORREF, COLORREF>& arColors);
    void ResetImages();
    // The tabs' tooltips are asked of the parent (and of the top-level frame) each time one shows.
    void EnableCustomToolTips(BOOL bEnable = TRUE);
    BOOL IsCustomToolTips() const { return m_bCustomToolTips; }
    BOOL RestoreTabOrder(const CArray<int, int>& arOrder);

    // The tab under the mouse and the tab held down (-1: none), for the looks.
    int GetHighlightedTab() const { return m_iHighlighted; }
    int GetPressedTab() const { return m_iPressed; }
    CToolTipCtrl& GetToolTip() { return m_ToolTip; }
    CEdit* GetLabelEdit() const { return m_pInPlaceEdit.get(); }

    const CQXVPTabInfo* GetTabInfo(int iTab) const;
    const std::vector<CQXVPRestoredTabInfo>& GetRestoredTabs() const { return m_lstRestoredTabInfo; }
    int GetRestoredActiveTab() const { return m_nRestoredActiveTabID; }
    // The restored tabs of a layout that was read whole, handed over in one piece.
    void SetRestoredTabs(std::vector<CQXVPRestoredTabInfo> tabs, int nActiveTab, int nLocation);
    // The panes the restored tabs name that are not pages here yet come from wherever they are now
    // (another tab window, an auto-hide strip, a floating frame, a place of their own) and join
    // this window's tabbed bar as tabs.
    void GatherRestoredPanes();

    // Settings the owners make.
    BOOL m_bEnableWrapping = FALSE;
    CRuntimeClass* m_pDockingBarWrapperRTC = nullptr;
    BOOL m_bActivateLastVisibleTab = FALSE;
    BOOL m_bHighLightTabs = FALSE;
    BOOL m_bActivateTabOnRightClick = FALSE;
    BOOL m_bAutoDestroyWindow = FALSE;
    BOOL m_bHideInactiveWnd = TRUE;
    BOOL m_bActivateOnBtnUp = FALSE;
    BOOL m_bEnableTabSwap = TRUE;

    // The drag distances of the system, read once.
    static int s_nDragCx;
    static int s_nDragCy;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSysColorChange();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    BOOL OnNeedTipText(UINT nID, NMHDR* pNMH, LRESULT* pResult);

    // A click or right click activating a tab: notifies once, whatever SetActiveTab fired.
    BOOL ActivateTabByUser(int iTab);
    // Activates the tab and makes sure the parent hears of the outcome exactly once.
    void ActivateAndNotify(int iTab);
    void CloseLabelEdit();
    // With one tab left and hide-single-tab, that tab's pane takes the tabbed bar's place.
    void ReplaceTabbedBarByLastTab(CQXVPBaseTabbedBar* pTabbedBar, CQXVPMiniFrameWnd* pTabbedFrame,
                                   int nDockMethod);
    // Sends a registered message to the parent and, when it is another window, the top-level frame.
    LRESULT NotifyParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam);
    void RedrawWindowAndParent(UINT nFlags);
    // The index a removed or inserted tab leaves the active page at.
    void ShowActivePageOnly();
    int NearestVisibleTab(int iFrom, int nStep) const;

    CQXVPTabInfo* TabAt(int iTab) const;

    std::vector<std::unique_ptr<CQXVPTabInfo>> m_arTabs;
    CQXVPTabDropTarget m_DropTarget;
    int m_iActiveTab = -1;
    int m_iTabBeforeDrag = -1;
    int m_location = 0;
    CImageList m_Images;
    HIMAGELIST m_hImageList = nullptr;
    CSize m_sizeImage{0, 0};
    CToolTipCtrl m_ToolTip;
    int m_nNextTabID = 1;
    int m_nTabBorderSize = 2;
    int m_nTabsHeight = 0;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    BOOL m_bHideSingleTab = FALSE;
    COLORREF m_clrActiveTabBk = static_cast<COLORREF>(-1);
    COLORREF m_clrActiveTabFg = static_cast<COLORREF>(-1);
    CBrush m_brActiveTab;
    BOOL m_bLabelNoPrefix = FALSE;
    int m_iEditedTab = -1;
    std::unique_ptr<CEdit> m_pInPlaceEdit;
    BOOL m_bIsInPlaceEdit = FALSE;
    BOOL m_bCustomToolTips = FALSE;
    BOOL m_bTabDrag = FALSE;
    CPoint m_ptDragStart;
    int m_nOffsetFromTabLeft = 0;
    std::vector<CQXVPRestoredTabInfo> m_lstRestoredTabInfo;
    int m_nRestoredActiveTabID = 0;
    int m_nRestoredLocation = 0;
    BOOL m_bIsAutoColor = FALSE;
    mutable std::vector<COLORREF> m_arAutoColors;
    BOOL m_bIsDefaultAutoColor = TRUE;
    int m_iPrevActive = -1;
    BOOL m_bChangeFired = FALSE;
    BOOL m_bUserSelectedTab = FALSE;

    DECLARE_MESSAGE_MAP()
};
