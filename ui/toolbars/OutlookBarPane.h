#pragma once
// CQXVPOutlookBarPane: one page of an outlook bar, a toolbar that stacks large outlook buttons
// (image above, label below) in one centred column over a plain colour or a tiled background
// image. An up and a down scroll button appear over the right corners when the buttons do not all
// fit; holding the left button on one scrolls at once and then on every tick of its timer while it
// stays pushed and hot.
//
// All panes share one image store: a button's image is an index into it, and the first image put
// into the empty store fixes the size of every outlook button image. The pane never floats, takes
// part in customization only with outlook buttons, and leaves its outlook bar only to be docked
// into another one.
//
// Sources: OutlookBarPane.cpp (creation, buttons, images, painting), OutlookBarPaneScroll.cpp (the
// layout and the scroll buttons), OutlookBarPaneCustomize.cpp (drops, the context menu, the reset).
// User-interface thread only.

#include "ui/toolbars/OutlookSrcrollButton.h"
#include "ui/toolbars/ToolBar.h"

class CQXVPOutlookBarPane : public CQXVPToolBar {
    DECLARE_SERIAL(CQXVPOutlookBarPane)
public:
    QXVBarFacts GetBarFacts() const override;

    CQXVPOutlookBarPane();
    ~CQXVPOutlookBarPane() override;

    // ---- New operations, in their fixed order ----
    // Plain background colour, or the background image tiled from the rectangle's top left.
    virtual void FillBackground(CDC* pDC, CRect rect);
    // The toolbar's window; the control-bar style is kept. The outlook bar makes its custom pages
    // with the window style 0x50402808.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwControlBarStyle);

    // ---- Overrides ----
    using CQXVPToolBar::CreateEx;
    // The pane's window with no control-bar style.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override {
        return Create(pParentWnd, dwStyle, nID, 0);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL CanBeAttached() const override { return TRUE; }
    DWORD GetCurrentAlignment() const override { return m_dwStyle & 0x5000; }
    BOOL CanFloat() const override { return FALSE; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    BOOL OnBeforeFloat(CRect& rectFloat, int nDockMethod) override;
    void RemoveAllButtons() override;
    BOOL CanBeRestored() const override { return !GetOriginalItems().IsEmpty(); }
    BOOL RestoreOriginalState() override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void AdjustLocations() override;
    std::unique_ptr<CQXVPToolbarButton> CreateDroppedButton(COleDataObject* pDataObject) override;
    BOOL EnableContextMenuItems(CQXVPToolbarButton* pButton, CMenu* pPopup) override;
    // A saved bar whose original items differ from the ones it was built with goes back to those
    // items whole (a pane keeps no places of its own to merge into). TRUE when it did.
    BOOL MergeOriginalItems(CObList& lstOrgItems) override;
    // No separator ever comes from dragging a button in a pane.
    void AddRemoveSeparator(const CQXVPToolbarButton*, const CPoint&, const CPoint&) override {}
    // The large images decide the buttons' size; the extra size of the look adds to them.
    BOOL IsButtonExtraSizeAvailable() const override { return TRUE; }

    // ---- Buttons and images ----
    // A button with the icon's image; the caller keeps the icon. With bAlphaBlend the icon goes into
    // the store with its alpha channel, else drawn over the transparent colour. Always TRUE.
    BOOL AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1,
                   BOOL bAlphaBlend = FALSE);
    // The bitmap into the shared store; the first one fixes the image size. Its index there.
    static int AddSharedImage(HBITMAP hBitmap);
    // A button showing the store's image iImage. Always TRUE.
    BOOL AddButtonImage(int iImage, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1);
    void SetBackImage(UINT uiImageID);
    UINT GetBackImageID() const { return m_uiBackImageId; }
    void SetBackColor(COLORREF color) { m_clrBackColor = color; }
    COLORREF GetBackColor() const { return m_clrBackColor; }
    void SetTextColor(COLORREF clrRegText) { m_clrRegText = clrRegText; }
    COLORREF GetRegularColor() const { return m_clrRegText; }
    void SetTransparentColor(COLORREF color) { m_clrTransparentColor = color; }
    BOOL HasBackgroundImage() const { return m_bmpBack.GetCount() > 0; }
    BOOL IsDrawShadedHighlight() const { return m_bDrawShadedHighlight; }
    // While set, a WM_SIZE lays out only the buttons (the outlook window sets it as it lays out).
    void SetDontAdjustLayout(BOOL bDontAdjust) { m_bDontAdjustLayout = bDontAdjust; }

    // ---- Scrolling (OutlookBarPaneScroll.cpp) ----
    // One step each; see the source for how the offset follows the buttons' heights.
    void ScrollUp();
    void ScrollDown();
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetFirstVisibleButton() const { return m_iFirstVisibleButton; }
    BOOL CanScrollDown() const { return m_bScrollDown; }
    CQXVPOutlookSrcrollButton& GetScrollUpButton() { return m_btnUp; }
    CQXVPOutlookSrcrollButton& GetScrollDownButton() { return m_btnDown; }

    // The image store all panes share, and the size its first image fixed.
    static CQXVPToolBarImages& GetSharedImages();
    static CSize GetLargeImageSize() { return s_csImage; }
    // The timers of held scroll buttons, and the time between their steps.
    static constexpr UINT_PTR kScrollUpTimer = 1;
    static constexpr UINT_PTR kScrollDownTimer = 2;
    static constexpr UINT kScrollRepeatDelay = 200;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnSysColorChange();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    // The press, move or release goes on to the scroll button under it; a press there scrolls.
    void TrackScrollButtons(const MSG& msg);
    void ScrollBy(int nStep);
    CSize ScrollButtonSize() const;

    COLORREF m_clrRegText = static_cast<COLORREF>(-1);
    COLORREF m_clrTransparentColor = RGB(255, 0, 255);
    COLORREF m_clrBackColor;
    CQXVPToolBarImages m_bmpBack;
    UINT m_uiBackImageId = 0;
    CQXVPOutlookSrcrollButton m_btnUp;
    CQXVPOutlookSrcrollButton m_btnDown;
    int m_iScrollOffset = 0;
    int m_iFirstVisibleButton = 0;
    BOOL m_bScrollDown = FALSE;
    BOOL m_bDrawShadedHighlight = FALSE;
    HWND m_hRecentOutlookWnd = nullptr;
    BOOL m_bDontAdjustLayout = FALSE;

    static CSize s_csImage;

    DECLARE_MESSAGE_MAP()
};
