#pragma once
// CQXVPMDIChildWnd: the framework's document window inside a CQXVPMDIFrameWnd. It has a dock manager
// of its own, so that bars dock inside a document window, and it keeps the frame's document tabs
// told of its text, its icon and its activation. The client area of the MDI frame records the tab
// group that holds the window and marks it removed once its tab went with it.
//
// Sources: MDIChildWnd.cpp (creation, the tabs' questions, layout), MDIChildWndMessages.cpp (the
// message handlers). User-interface thread only.

#include "platform/afx/MDIChildWnd.h"
#include "ui/frames/FrameDocking.h"

class CQXVPMainClientAreaWnd;
class CQXVPMDIFrameWnd;
class CQXVPTabWnd;

class CQXVPMDIChildWnd : public CMDIChildWnd, public CQXVPFrameDocking {
    DECLARE_DYNCREATE(CQXVPMDIChildWnd)
public:
    CQXVPMDIChildWnd();
    ~CQXVPMDIChildWnd() override;

    // ---- What the document tabs ask ----
    // The tab's label: the window's text.
    virtual CString GetFrameText() const;
    // The tab's icon: the window's small icon, else its class's.
    virtual HICON GetFrameIcon() const;
    virtual BOOL CanShowOnMDITabs() { return TRUE; }
    // The path of the active document, empty without one; pObj is never filled.
    virtual CString GetDocumentName(CObject** pObj);

    CQXVPMDIFrameWnd* GetMDIFrameWnd() const { return m_pMDIFrame; }
    // The tab group that shows this window's tab, set by the client area.
    CQXVPTabWnd* GetTabGroup() const { return m_pRelatedTabGroup; }
    void SetTabGroup(CQXVPTabWnd* pTabGroup) { m_pRelatedTabGroup = pTabGroup; }
    // Set by the client area when the window's tab went as the window is destroyed: the window then
    // ignores WM_SIZE and never gets a tab again.
    BOOL IsTabRemoved() const { return m_bToBeDestroyed; }
    void SetTabRemoved(BOOL bRemoved = TRUE) { m_bToBeDestroyed = bRemoved; }

    // ---- Platform frame operations ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;

protected:
    // The client area the MDI frame's document tabs live in; null without one.
    CQXVPMainClientAreaWnd* ClientArea() const;
    // The client area brings the window's tab in line with its text and icon.
    void RefreshTab();
    // Sized so that the window's client area covers the MDI client.
    void FillMDIClient();
    // WM_SYSMENU went or came back: the window and the MDI client trade the client edge.
    void OnSysMenuStyleChanged(BOOL bHasSysMenu);

    // ---- Message handlers (MDIChildWndMessages.cpp) ----
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CQXVPTabWnd* m_pRelatedTabGroup = nullptr;
    CQXVPMDIFrameWnd* m_pMDIFrame = nullptr;
    BOOL m_bToBeDestroyed = FALSE;
    CRect m_rectOriginal;
    // Activation reaches the client area's tabs, which may activate again: once at a time.
    static BOOL s_bInMDIActivate;

    DECLARE_MESSAGE_MAP()
};
