#pragma once
// CQXVPMDIFrameWnd: the framework's multiple-document main frame. It is built like the
// single-document frame (the docking, the frame implementation, the hooks and the keys it sees first
// come from CQXVPFrameHandlers) on the platform's MDI frame, and adds the MDI client area with its
// document tabs and the list of document windows in the "Window" popup menu. While the active
// document window is maximised, the menu bar shows that window's icon and its minimise, restore and
// close buttons.
//
// Sources: MDIFrameWnd.cpp (creation, hooks, layout, the Window popup), MDIFrameWndMessages.cpp (the
// message handlers and what the frame sees first). User-interface thread only.

#include "platform/afx/MDIFrameWnd.h"
#include "ui/frames/FrameHandlers.h"
#include "ui/frames/MainClientAreaWnd.h"

class CQXVPMDIChildWnd;

class CQXVPMDIFrameWnd : public CMDIFrameWnd, public CQXVPFrameHandlers {
    DECLARE_DYNCREATE(CQXVPMDIFrameWnd)
public:
    CQXVPMDIFrameWnd();
    ~CQXVPMDIFrameWnd() override;

    // The client area that took over the MDI client; its window exists once the MDI client does.
    CQXVPMainClientAreaWnd& GetMainClientArea() { return m_wndClientArea; }
    // The "Window" popup of the menu shown, which lists the document windows.
    HMENU GetWindowMenu() const { return m_hmenuWindow; }
    void SetWindowMenu(HMENU hmenuWindow) { m_hmenuWindow = hmenuWindow; }
    // Whether the frame is on its way out (WM_CLOSE went through); sizes are ignored then.
    BOOL IsClosing() const { return m_bClosing; }
    // The print-preview frame of a document window, which closing the frame leaves first.
    void SetPrintPreviewFrame(CFrameWnd* pFrame) { m_pPrintPreviewFrame = pFrame; }
    // A framework document window became active (null: none is any more).
    void OnChildActivated(CQXVPMDIChildWnd* pChild);
    // The menu bar shows the active document window's buttons while it is maximised.
    void UpdateMaximizeMode();

    // ---- Hooks a derived frame may override ----
    // A right click on the document tabs: pt on the screen, uiMenuResId the allowed items' mask,
    // bTabDrop whether a tab was dropped; TRUE when a menu was shown. The default shows none.
    virtual BOOL OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop);
    // The frame rebuilds the menu bar from a menu the MDI client was given (null: the default menu);
    // FALSE leaves it to the platform.
    virtual BOOL OnSetMenu(HMENU hmenu);
    // TRUE when the frame painted the MDI client's background itself.
    virtual BOOL OnEraseMDIClientBackground(CDC* pDC);
    // The document window to put back for a saved arrangement's entry; null when none.
    virtual CQXVPMDIChildWnd* CreateDocumentWindow(LPCTSTR lpcszDocName, CObject* pObj);
    // The saved arrangement of the document tabs, under the frame's MDI state id.
    virtual BOOL LoadMDIState(LPCTSTR lpszProfileName);
    virtual BOOL SaveMDIState(LPCTSTR lpszProfileName);
    void AdjustClientArea() override;

    // ---- Platform frame operations ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The Window popup gets the document windows the platform's window menu lists.
    void AddFrameItems(CQXVPPopupMenu* pMenuPopup) override;

    // ---- Message handlers (MDIFrameWndMessages.cpp) ----
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnClose();
    void OnDestroy();
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnSize(UINT nType, int cx, int cy);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnWindowNew();
    // The document strip is the frame's child: the tab its user chose reaches the client area.
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);

    CQXVPMainClientAreaWnd m_wndClientArea;
    HMENU m_hmenuWindow = nullptr;
    // The MDI client is taken over by the client area object as it is made.
    BOOL m_bDoSubclass = TRUE;
    BOOL m_bClosing = FALSE;
    // The saved arrangement of the document tabs lives under this id.
    int m_nFrameID = 0;

    DECLARE_MESSAGE_MAP()
};
