#pragma once
// CMDIFrameWnd: the main frame of a program with several documents open at once. Its client area
// is the MDI client window (MDIApi.h), which holds one CMDIChildWnd per document window; commands
// go to the active document window first, and the Window menu lists the documents.

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIApi.h"

class CMDIChildWnd;

// The Window menu's commands, and the first id of its list of documents.
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
constexpr UINT AFX_IDM_WINDOW_FIRST = 0xE130;
constexpr UINT AFX_IDM_WINDOW_LAST = 0xE13F;
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;

    // Makes the MDI client, listing its documents in pWindowMenu (may be null).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The popup of the menu bar that holds a Window command (the last such), or null.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    // The active document window, and whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDICascade();
    void MDICascade(int nType);
    void MDITile();
    void MDITile(int nType);
    void MDIIconArrange();
    // The frame takes pFrameMenu (null: keeps its own) and lists the documents in pWindowMenu;
    // the menu it had before.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    // The frame takes the menu of its active document window (hMenuAlt instead, when given), or its
    // default menu without one, and lists the documents in that menu's Window popup: what a program
    // calls once it has put new menus in the documents' places.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active document window first, then the frame and the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The title names the active document.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    // The MDI client, the pane the bars leave (AFX_IDW_PANE_FIRST), lists in the Window menu.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The frame's own menu is back on the window before the window goes with it.
    void OnDestroy();
    BOOL OnMDIWindowCmd(UINT nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    // Another window on the active document.
    void OnWindowNew();

    DECLARE_MESSAGE_MAP()
};
