#pragma once
// CQXVPBaseControlBar: the window every bar, pane, toolbar, dock bar and slider derives from. It
// keeps the two style words, the sides the bar may dock to, its links to the dock bar, row and
// dock-site frame that hold it, its docking mode and the visibility read back from the registry,
// and the virtual interface through which dock manager, dock bars, rows and floating frames treat
// every bar alike. Docked, floating and tabbed are derived from the links and the parent window
// each time they are asked, never stored.
//
// User-interface thread only.

#include "platform/afx/BarStyles.h"
#include "platform/afx/Wnd.h"
#include "ui/foundation/LookSubjects.h"

class CArchive;
class CDC;
class CQXVPBaseTabWnd;
class CQXVPBaseTabbedBar;
class CQXVPDockBar;
class CQXVPDockBarRow;
class CQXVPMiniFrameWnd;
struct CCreateContext;

// The framework's capability bits of a bar (the second style word).
constexpr DWORD QXVP_CBRS_FLOAT = 0x1;
constexpr DWORD QXVP_CBRS_AUTOHIDE = 0x2;
constexpr DWORD QXVP_CBRS_RESIZE = 0x4;
constexpr DWORD QXVP_CBRS_CLOSE = 0x8;

class CQXVPBaseControlBar : public CWnd, public CQXVPBarSubject {
    DECLARE_DYNAMIC(CQXVPBaseControlBar)
public:
    // What the looks read of the bar: its style, its place and its window; each kind of bar adds its
    // own facts to its base's.
    QXVBarFacts GetBarFacts() const override;

    CQXVPBaseControlBar();
    ~CQXVPBaseControlBar() override;

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual BOOL IsHorizontal() const;
    virtual BOOL IsDocked() const;
    virtual BOOL IsTabbed() const;
    virtual BOOL IsFloating() const;
    virtual BOOL IsResizable() const;
    virtual BOOL IsVisible() const;
    virtual BOOL IsInnerBar() const;
    virtual BOOL CanAcceptBar(const CQXVPBaseControlBar* pBar) const;
    virtual BOOL CanBeDocked(CQXVPDockBar* pDockBar) const;
    virtual BOOL CanBeAttached() const;
    virtual DWORD GetCurrentAlignment() const;
    virtual DWORD GetEnabledAlignment() const;
    virtual CFrameWnd* GetDockSiteFrameWnd() const;
    virtual CQXVPDockBar* GetParentDockBar() const;
    virtual int GetCaptionHeight() const;
    virtual BOOL IsInMultiMiniFrame() const;
    virtual BOOL GetRecentVisibleState() const;
    virtual BOOL IsRestoredFromRegistry() const;
    virtual void SetRestoredFromRegistry(BOOL bFromRegistry);
    virtual int GetDockMode() const;
    virtual HICON GetIcon(BOOL bBigIcon = TRUE) const;
    virtual DWORD GetBarStyle() const;
    virtual DWORD GetControlBarStyle() const;
    virtual BOOL CanBeClosed() const;
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeResized() const;
    virtual BOOL CanAutoHide() const;
    virtual BOOL CanFocus() const;
    // A bar that goes on telling the user what the program does (a status bar) stays when the
    // frame hides its bars.
    virtual BOOL StaysWhenBarsHide() const { return FALSE; }
    virtual void SetCurrentAlignment(DWORD dwAlignment);
    virtual void SetBarStyle(DWORD dwStyle);
    virtual void EnableDocking(DWORD dwAlignment);
    virtual void EnableGripper(BOOL bEnable);
    virtual BOOL Dock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod);
    virtual BOOL FloatControlBar(CRect rectFloat, int nDockMethod = 0, BOOL bShow = TRUE);
    virtual BOOL DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect = nullptr, DWORD dwDockFlags = 0,
                                   CQXVPBaseControlBar* pTargetBar = nullptr, int nIndex = -1,
                                   BOOL bOuterEdge = FALSE);
    virtual CSize StretchBar(int nLength, BOOL bVert);
    virtual void RecalcLayout();
    virtual void AdjustLayout();
    virtual CQXVPMiniFrameWnd* CreateDefaultMiniFrame(CRect rectInitial);
    virtual void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE);
    virtual void OnAfterChangeParent(CWnd* pWndOldParent);
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CQXVPMiniFrameWnd* GetParentMiniFrame(BOOL bNoAssert = FALSE) const;
    // lpszProfileName empty: the application's own path; nIndex -1: the control id; uiID -1: no extra id.
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                           UINT uiID = static_cast<UINT>(-1));
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                           UINT uiID = static_cast<UINT>(-1));
    virtual HDWP MoveWindowInParent(CRect& rect, BOOL bRepaint = TRUE, HDWP hdwp = nullptr);
    virtual HDWP SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                                      HDWP hdwp = nullptr);
    virtual void CopyState(CQXVPBaseControlBar* pOrgBar);
    // The rectangle CopyState copies, kept for derived bars.
    const CRect& GetBarRect() const { return m_rectBar; }
    virtual void UndockControlBar(BOOL bDelay = FALSE);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle = 0,
                          CCreateContext* pContext = nullptr);
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void DoPaint(CDC* pDC);
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);

    // The bar's docking requests, handed to whichever framework frame is its dock site.
    BOOL AddControlBarToFrame(CQXVPBaseControlBar* pBar);
    void RemoveControlBarFromFrame(CQXVPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                   BOOL bAutoHide);
    BOOL HitTestFrameDockEdge(CPoint point, DWORD& dwAlignment, BOOL& bOuterEdge);
    CQXVPBaseControlBar* FindDockTargetInFrame(CPoint point, int nSensitivity, BOOL bExactBar,
                                               CRuntimeClass* pRTCBarType);
    BOOL InsertControlBarInFrame(CQXVPBaseControlBar* pBar, CQXVPBaseControlBar* pTarget, BOOL bAfter);
    void DockControlBarInFrame(BOOL bUseDockSite);

    // The tab window that holds the bar (or the wrapper standing for it, whose handle hWndTab
    // receives), and the tabbed bar around that tab window; null when the bar is in no tab.
    CQXVPBaseTabWnd* GetTabWndInfo(HWND& hWndTab) const;
    CQXVPBaseTabbedBar* GetParentTabbedBar() const;

    // The links that dock bars and rows keep up as they take and release the bar.
    CQXVPDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    void SetDockBarRow(CQXVPDockBarRow* pRow) { m_pDockBarRow = pRow; }
    void SetParentDockBar(CQXVPDockBar* pDockBar) { m_pParentDockBar = pDockBar; }
    void SetDockSite(CFrameWnd* pDockSite) { m_pDockSite = pDockSite; }
    void SetDockMode(int nDockMode) { m_nDockMode = nDockMode; }
    void SetControlBarStyle(DWORD dwControlBarStyle) { m_dwControlBarStyle = dwControlBarStyle; }
    UINT GetDlgTemplateID() const { return m_nDlgTemplateID; }
    // The bar lives in a dialog rather than in a framework frame.
    BOOL IsDialogControl() const { return m_bIsDlgControl; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);

    // The registry path of one layer's section: "<path><section prefix>-<index>[<extra id>]".
    CString BuildSectionName(LPCTSTR lpszKeyName, LPCTSTR lpszSectionPrefix, LPCTSTR lpszProfileName,
                             int nIndex, UINT uiID) const;

    DWORD m_dwEnabledAlignment = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwControlBarStyle = 0;
    BOOL m_bRecentVisibleState = FALSE;
    BOOL m_bIsRestoredFromRegistry = FALSE;
    CQXVPDockBar* m_pParentDockBar = nullptr;
    CQXVPDockBarRow* m_pDockBarRow = nullptr;
    CFrameWnd* m_pDockSite = nullptr;
    int m_nDockMode = 0;
    CRect m_rectBar;
    BOOL m_bIsDlgControl = FALSE;
    UINT m_nDlgTemplateID = 0;
    CSize m_sizeDialog;

    DECLARE_MESSAGE_MAP()
};
