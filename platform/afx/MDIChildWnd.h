#pragma once
// CMDIChildWnd: a document window inside the MDI client of a CMDIFrameWnd. Made through the
// client (WM_MDICREATE), it shares its template's menu and keys, which the frame shows while the
// window is active, and goes through the client when it is destroyed, so that the next document
// window takes over.

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIApi.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;
    // The keys belong to the template.
    ~CMDIChildWnd() override;

    // pParentWnd null means the application's main window. A failed Create has deleted this.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL DestroyWindow() override;
    // Shown maximised when the active document is, then made the active one.
    void ActivateFrame(int nCmdShow = -1) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The window's title is its document's; the frame's title follows.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    // The frame shows this window's menu while it is active, its own again once the last goes.
    virtual void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt);

    // The template's menu, which the frame shows while this window is active.
    HMENU m_hMenuShared = nullptr;

protected:
    // The create structure of the child carries the client's MDICREATESTRUCT; the frame's
    // creation wants the context inside it.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()
};
