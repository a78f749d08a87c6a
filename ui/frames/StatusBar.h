#pragma once
// CQXVPStatusBar: the control bar along the bottom of a frame, divided into panes. A pane shows
// text, an icon or an animation stepping through an image list, or a progress bar, with its own
// colours and tooltip. The panes are laid out from their text widths, the stretching pane takes
// what is left, and a size grip sits at the right end while the frame can be resized and is not
// maximized. Everything is drawn through the current look; a change to one pane repaints that
// pane only.
//
// The bar registers with its frame's dock manager when it is created, so the frame's layout keeps
// it at the bottom. The window text is the text of the pane with id 0.
//
// User-interface thread only: the bar keeps no lock.
//
// Sources: StatusBar.cpp (creation, the pane list, window messages), StatusBarPanes.cpp (pane
// text, style, width and progress), StatusBarImages.cpp (icons and animations), StatusBarLayout.cpp
// (layout, size and hit tests), StatusBarPaint.cpp (painting), StatusBarTips.cpp (tooltips and
// command-UI updates).

#include "platform/afx/ToolTipCtrl.h"
#include "platform/gdi/ImageListApi.h"
#include "ui/docking/ControlBar.h"

#include <memory>
#include <type_traits>
#include <vector>

class CFrameWnd;

// The window style of a status bar that shows a size grip.
constexpr DWORD SBARS_SIZEGRIP = 0x0100;

// Pane styles beyond the platform's no-border and pop-out bits.
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

struct QXVStatusImageListDeleter {
    void operator()(HIMAGELIST hImageList) const { ImageList_Destroy(hImageList); }
};
using QXVStatusImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, QXVStatusImageListDeleter>;

// One pane of the bar. An empty text stands for no text.
struct QXVP_STATUSPANE {
    CRect rect;   // the pane's place in client coordinates, set by the layout
    UINT nID = 0; // also the id of the pane's animation timer
    UINT nStyle = 0;
    int cxText = 0;                                     // width reserved for the text
    COLORREF clrText = static_cast<COLORREF>(-1);       // -1: the system button-text colour
    COLORREF clrBackground = static_cast<COLORREF>(-1); // -1: no fill of its own
    int cxIcon = 0;
    int cyIcon = 0;
    CString strText;
    CString strToolTip;
    QXVStatusImageList imageList; // the icon (one image) or the animation's frames
    int nFrameCount = 0;          // > 0 while an animation runs
    int nCurrFrame = 0;
    long nProgressCurr = 0;
    long nProgressTotal = -1; // > 0 turns the pane into a progress bar
    BOOL bProgressText = FALSE;
    COLORREF clrProgressBar = static_cast<COLORREF>(-1);
    COLORREF clrProgressBarDest = static_cast<COLORREF>(-1);
    COLORREF clrProgressText = static_cast<COLORREF>(-1);
};

class CQXVPStatusBar : public CQXVPControlBar {
    DECLARE_DYNAMIC(CQXVPStatusBar)
public:
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPControlBar::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::StatusBar;
        return facts;
    }

    CQXVPStatusBar();
    ~CQXVPStatusBar() override;

    // ---- Creation and panes (StatusBar.cpp) ----
    using CQXVPControlBar::Create;
    using CQXVPControlBar::CreateEx;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; a pane's text is the string of its id. FALSE when a string is missing: the
    // panes from there on keep their defaults.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int CommandToIndex(UINT nIDFind) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }

    // ---- Pane contents (StatusBarPanes.cpp) ----
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    void SetPaneWidth(int nIndex, int cx);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void SetTipText(int nIndex, LPCTSTR pszTipText);
    void EnablePaneProgressBar(int nIndex, long nTotal = 100, BOOL bDisplayText = FALSE,
                               COLORREF clrBar = static_cast<COLORREF>(-1),
                               COLORREF clrBarDest = static_cast<COLORREF>(-1),
                               COLORREF clrProgressText = static_cast<COLORREF>(-1));
    void SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate = TRUE);
    void EnablePaneDoubleClick(BOOL bEnable = TRUE) { m_bPaneDoubleClick = bEnable; }

    // ---- Icons and animations (StatusBarImages.cpp) ----
    // The icon is copied; the caller keeps its own. NULL takes the pane's image away.
    void SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate = TRUE);
    // Every image of the list is copied; the pane steps through them every nFrameRate ms until
    // another animation, an icon or the bar's end. NULL stops the animation.
    void SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate = 500, BOOL bUpdate = TRUE);

    // ---- Layout (StatusBarLayout.cpp) ----
    void AdjustLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    const CRect& GetSizeGripRect() const { return m_rectSizeBox; }
    // It goes on telling the user what the program does while the frame hides its bars.
    BOOL StaysWhenBarsHide() const override { return TRUE; }

    // ---- Painting (StatusBarPaint.cpp) ----
    void DoPaint(CDC* pDC) override;
    virtual void OnDrawPane(CDC* pDC, QXVP_STATUSPANE* pSBP);

    // ---- Tooltips and command-UI (StatusBarTips.cpp) ----
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The pane at an index; 255 stands for the stretching pane. NULL for a bad index.
    QXVP_STATUSPANE* GetPane(int nIndex) const;

protected:
    // The first pane whose rectangle holds the client point; NULL when none.
    QXVP_STATUSPANE* HitTest(CPoint point) const;
    // Repaints the pane's inside, its border left alone.
    void InvalidatePaneContent(int nIndex);
    // The font the bar draws with: its own, else the framework's regular font.
    HFONT GetCurrentFont() const;
    // Whether the grip is due: the window has the grip style and its frame is not maximized.
    BOOL HasSizeGripStyle() const;
    // The bar's tooltip control gets a tool for each pane with tooltip text, where the pane lies.
    void UpdateTooltips();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnNcHitTest(CPoint point);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);

    // The pane records are kept behind pointers so that a pane stays where it is while the bar
    // works on it.
    std::vector<std::unique_ptr<QXVP_STATUSPANE>> m_panes;
    HFONT m_hFont = nullptr;
    int m_cxSizeBox = 0;
    BOOL m_bPaneDoubleClick = FALSE;
    CRect m_rectSizeBox;
    CToolTipCtrl m_ToolTip;

    DECLARE_MESSAGE_MAP()
};
