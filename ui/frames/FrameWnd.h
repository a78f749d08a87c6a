#pragma once
// CQXVPFrameWnd: the framework's single-document main frame. It is the platform frame with a dock
// manager that places every bar and pane around the view, a frame implementation that carries the
// menu bar, the user-defined and torn-off toolbars, the keys and clicks while a popup menu is open
// and the frame's saved state, and the hooks through which popup menus, menu buttons and floating
// frames consult the frame they belong to. The program's main frame derives from it and creates its
// bars in its own WM_CREATE.
//
// Sources: FrameWnd.cpp (creation, hooks, layout), FrameWndMessages.cpp (the message handlers),
// FrameWndInput.cpp (the keys and mouse messages the frame sees before anyone else). User-interface
// thread only.

#include "platform/afx/FrameWnd.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/frames/FrameImpl.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/TearOffSite.h"

class CDC;
class COleClientItem;
class CQXVPBaseControlBar;
class CQXVPToolbarButton;
class CQXVPToolbarMenuButton;

class CQXVPFrameWnd : public CFrameWnd,
                      public CQXVPDockSiteFrame,
                      public CQXVPPopupMenuSite,
                      public CQXVPTearOffSite {
    DECLARE_DYNCREATE(CQXVPFrameWnd)
public:
    CQXVPFrameWnd();
    // The dock manager goes before the frame implementation.
    ~CQXVPFrameWnd() override;

    // ---- Bars, through the dock manager ----
    BOOL AddControlBar(CQXVPBaseControlBar* pControlBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CQXVPBaseControlBar* pControlBar, CQXVPBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CQXVPBaseControlBar* pControlBar, BOOL bDestroy = TRUE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE);
    void DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CQXVPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             CRuntimeClass* pRTCBarType) const;
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    BOOL EnableDocking(DWORD dwDockStyle);
    BOOL EnableAutoHideBars(DWORD dwDockStyle);
    CQXVPBaseControlBar* GetControlBar(UINT nID) override;
    void ShowControlBar(CQXVPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);

    CQXVPMenuBar* GetMenuBar() const { return m_Impl.GetMenuBar(); }
    CQXVPFrameImpl& GetFrameImpl() { return m_Impl; }
    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    BOOL IsMinimized() const { return m_bIsMinimized; }

    // ---- Hooks a derived frame may override ----
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pFrame) override;
    // The view pane takes what the docked bars leave.
    virtual void AdjustClientArea();
    // In-place activation comes with the OLE frames; a single-document frame has no active item.
    virtual COleClientItem* GetInPlaceActiveItem() { return nullptr; }
    virtual BOOL OnShowPopupMenu(CQXVPPopupMenu* pMenuPopup);
    void OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) override;
    virtual BOOL OnDrawMenuImage(CDC*, const CQXVPToolbarMenuButton*, const CRect&) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CQXVPToolbarButton*, TOOLINFO*) { return FALSE; }
    void OnDrawMenuLogo(CDC*, CQXVPPopupMenu*, const CRect&) override {}
    BOOL OnTearOffMenu(CQXVPPopupMenu*, CQXVPControlBar*) override { return TRUE; }
    // The frame implementation's list of torn-off bars.
    void AddTearOffBar(CQXVPControlBar* pBar) override { m_Impl.AddTearOffBar(pBar); }
    void RemoveTearOffBar(CQXVPControlBar* pBar) override { m_Impl.RemoveTearOffBar(pBar); }
    // FALSE hides every bar and floating frame, TRUE shows those again.
    virtual BOOL ShowControlBars(BOOL bShow);

    // A popup menu becomes the active one; FALSE refuses it.
    BOOL ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) override;

    // ---- Platform frame operations ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    void DelayUpdateFrameMenu(HMENU hMenuAlt);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- Message handlers (FrameWndMessages.cpp) ----
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnClose();
    void OnDestroy();
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnSize(UINT nType, int cx, int cy);
    // While full screen is on, the window may grow to cover the monitor.
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    // ---- What the frame sees first (FrameWndInput.cpp) ----
    // Where a key message goes after the frame saw it: on to the platform's processing, nowhere
    // (the frame took it), or straight to its window (a control in a toolbar has the focus).
    enum class KeyRoute { Platform, Taken, Window };
    KeyRoute RouteKey(const MSG& msg);
    // TRUE when the frame took a mouse button message.
    BOOL RouteMouseButton(const MSG& msg);

    CQXVPFrameImpl m_Impl;
    CQXVPDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    // On the program's main window: the frame in print preview, which closing the main window leaves.
    CFrameWnd* m_pPrintPreviewFrame = nullptr;
    // A key went down while Alt was held: Alt's release then does not enter the menu bar.
    BOOL m_bKeyWithAlt = FALSE;

    DECLARE_MESSAGE_MAP()
};
