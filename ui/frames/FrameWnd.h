#pragma once
// CQXVPFrameWnd: the framework's single-document main frame. It is the platform frame with a dock
// manager that places every bar and pane around the view, a frame implementation that carries the
// menu bar, the user-defined and torn-off toolbars, the keys and clicks while a popup menu is open
// and the frame's saved state, and the hooks through which popup menus, menu buttons and floating
// frames consult the frame they belong to. The program's main frame derives from it and creates its
// bars in its own WM_CREATE.
//
// What it shares with the MDI frame (the docking, the frame implementation, the hooks, the keys and
// clicks it sees first) comes from CQXVPFrameHandlers.
//
// Sources: FrameWnd.cpp (creation, layout, preview), FrameWndMessages.cpp (the message handlers and
// what the frame sees first). User-interface thread only.

#include "platform/afx/FrameWnd.h"
#include "ui/frames/FrameHandlers.h"

class CQXVPFrameWnd : public CFrameWnd, public CQXVPFrameHandlers {
    DECLARE_DYNCREATE(CQXVPFrameWnd)
public:
    CQXVPFrameWnd();
    ~CQXVPFrameWnd() override;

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
    CRect ClientBorder() const override { return m_rectBorder; }

    // ---- Message handlers (FrameWndMessages.cpp) ----
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnClose();
    void OnDestroy();
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnSize(UINT nType, int cx, int cy);
    // While full screen is on, the window may grow to cover the monitor.
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);

    DECLARE_MESSAGE_MAP()
};
