#pragma once
// CQXVPOutlookWnd: the tab window of an outlook bar. Its tabs are full-width page buttons: those up
// to the active page stay at the top, the others go to the bottom, and the active page fills the
// space between them. In the 2003 mode it shows instead a caption with the active page's name, the
// page, a splitter, as many large page buttons as the user dragged the splitter to show, and under
// them a toolbar of small page icons with a drop-down for more or fewer buttons and the options
// dialog. Up and down scroll buttons, driven by the bar that owns the window, can show in the
// classic mode.
//
// Sources: OutlookWnd.cpp (creation, tabs, commands), OutlookWndLayout.cpp (the layout),
// OutlookWndPaint.cpp (painting), OutlookWndInput.cpp (the splitter, cursors and drags).
// User-interface thread only.

#include "ui/docking/BaseTabWnd.h"
#include "ui/frames/OutlookBarToolBar.h"
#include "ui/frames/OutlookLayoutMath.h"
#include "ui/toolbars/OutlookSrcrollButton.h"

class CQXVPOutlookBar;

// The commands of the window's customize drop-down and of its icon toolbar's page buttons.
constexpr UINT ID_QXV_OUTLOOK_SHOW_MORE = 61952;
constexpr UINT ID_QXV_OUTLOOK_SHOW_FEWER = 61953;
constexpr UINT ID_QXV_OUTLOOK_OPTIONS = 61954;
constexpr UINT ID_QXV_OUTLOOK_FIRST_PAGE = 61955;
constexpr UINT ID_QXV_OUTLOOK_LAST = 61962;

class CQXVPOutlookWnd : public CQXVPBaseTabWnd {
    DECLARE_DYNCREATE(CQXVPOutlookWnd)
public:
    CQXVPOutlookWnd();
    ~CQXVPOutlookWnd() override;

    // ---- Overrides ----
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL IsPtInTabArea(CPoint point) const override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    void RecalcLayout() override;
    BOOL IsTabDetachable(int iTab) const override;
    // A page torn off takes its button's icon along, so that it shows again where it lands.
    BOOL DetachTab(int nDockMethod, int nTabNum = -1, BOOL bHide = FALSE) override;
    void EnableInPlaceEdit(BOOL bEnable) override { m_bIsInPlaceEdit = bEnable; }
    void DeflateTabRect(CRect& rect) const override { rect.DeflateRect(1, 1); }
    BOOL SetActiveTab(int iTab) override;
    CWnd* FindTargetWnd(const CPoint& point) override;
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;

    // ---- New operations ----
    virtual void ResetShownButtons() { m_nVisiblePageButtons = -1; }
    virtual void OnShowMorePageButtons();
    virtual void OnShowFewerPageButtons();
    virtual BOOL CanShowMorePageButtons() const { return m_nVisiblePageButtons < m_nMaxVisiblePageButtons; }
    virtual BOOL CanShowFewerPageButtons() const { return m_nVisiblePageButtons > 0; }
    virtual void OnShowOptions();
    virtual BOOL Create(const CRect& rect, CWnd* pParentWnd, UINT nID);

    // The up and down scroll buttons, their states, and whether they show.
    void EnableScrollButtons(BOOL bEnable = TRUE, BOOL bIsUpEnabled = TRUE, BOOL bIsDownEnabled = TRUE);
    BOOL AreScrollButtonsShown() const { return m_bScrollButtons; }
    CQXVPOutlookSrcrollButton& GetScrollUpButton() { return m_btnUp; }
    CQXVPOutlookSrcrollButton& GetScrollDownButton() { return m_btnDown; }

    // The 2003 layout: set by the outlook bar when it changes mode.
    void SetMode2003(BOOL bMode2003) { m_bMode2003 = bMode2003; }
    BOOL IsMode2003() const { return m_bMode2003; }
    // The large page buttons the 2003 mode shows (-1: all) and how many fit.
    int GetVisiblePageButtons() const { return m_nVisiblePageButtons; }
    void SetVisiblePageButtons(int nCount) { m_nVisiblePageButtons = nCount; }
    int GetMaxVisiblePageButtons() const { return m_nMaxVisiblePageButtons; }
    const CRect& GetPageRect() const { return m_rectPage; }
    const CRect& GetCaptionRect() const { return m_rectCaption; }
    const CRect& GetSplitterRect() const { return m_rectSplitter; }
    int GetBorderSize() const { return m_nBorderSize; }
    void SetBorderSize(int nBorderSize);
    CQXVPOutlookBarToolBar& GetToolBar() { return m_wndToolBar; }
    // The small page icons of the 2003 toolbar; without them the tab images serve.
    BOOL SetToolbarImageList(UINT uiID, int cx, COLORREF clrTransp = RGB(255, 0, 255));
    // The outlook bar that owns the window, or null.
    CQXVPOutlookBar* GetOutlookBar() const;

    int GetPageButtonTextAlign() const { return m_nPageButtonTextAlign; }
    // The page's small icon centred in the rectangle: from the toolbar's image list, else the tab's
    // own icon, else its image in the tab images. Nothing for a page without one.
    void DrawPageIcon(CDC* pDC, int iPage, const CRect& rect);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnUpdateShowMore(CCmdUI* pCmdUI);
    void OnUpdateShowFewer(CCmdUI* pCmdUI);
    void OnUpdateOptions(CCmdUI* pCmdUI);

    // The page windows moved to the page rectangle (OutlookWndLayout.cpp).
    void MovePages();
    // The 2003 icon toolbar rebuilt: one button per visible page without a large button.
    void RebuildToolBar(const std::vector<CRect>& buttons);
    CSize PageIconSize() const;
    // Painting (OutlookWndPaint.cpp).
    void DrawPageButton(CDC* pDC, int iTab);
    void Draw2003Caption(CDC* pDC, const CRect& rectClient);
    void StopSplitterDrag();

    CRect m_rectPage;
    CRect m_rectCaption;
    int m_nBorderSize = 0;
    CRect m_rectSplitter;
    BOOL m_bIsTracking = FALSE;
    // Where in the splitter the drag took hold of it.
    int m_nSplitterGrip = 0;
    CQXVPOutlookBarToolBar m_wndToolBar;
    int m_nVisiblePageButtons = -1;
    int m_nMaxVisiblePageButtons = 0;
    BOOL m_bScrollButtons = FALSE;
    CQXVPOutlookSrcrollButton m_btnUp;
    CQXVPOutlookSrcrollButton m_btnDown;
    int m_nPageButtonTextAlign = 6;
    CImageList m_imagesToolbar;
    CSize m_sizeToolbarImage{0, 0};
    BOOL m_bMode2003 = FALSE;

    DECLARE_MESSAGE_MAP()
};
