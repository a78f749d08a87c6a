// CMDIFrameWnd: the MDI client, the document windows' activation and arrangements, and the
// routing of commands through the active document window.

#include "platform/afx/MDIFrameWnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/Menu.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

namespace {

// A null window becomes 0, so the MDI messages below can be built without a check at each call.
WPARAM MDIHandleOf(const CWnd* pWnd) {
    return reinterpret_cast<WPARAM>(pWnd != nullptr ? pWnd->m_hWnd : nullptr);
}

HMENU MDIMenuOf(const CMenu* pMenu) {
    return pMenu != nullptr ? pMenu->GetSafeHmenu() : nullptr;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()
// clang-format on

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    // The popup is looked up in the menu the frame is being created with; a frame without a menu
    // gives null here and the client then lists its documents nowhere.
    const HMENU hMenuWindow = GetWindowMenuPopup(lpcs->hMenu);
    return CreateClient(lpcs, hMenuWindow != nullptr ? CMenu::FromHandle(hMenuWindow) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
    // The class has to be registered before CreateWindowExW can find it by name, so a failure here
    // ends the creation early.
    if (!platform::afx::RegisterMDIClientClass()) {
        return FALSE;
    }
    // The client reads this structure while it is being created, so a local is enough. Document
    // windows get child ids counting up from AFX_IDM_FIRST_MDICHILD (0xFF00).
    CLIENTCREATESTRUCT ccs{MDIMenuOf(pWindowMenu), AFX_IDM_FIRST_MDICHILD};
    // The document windows keep the styles their frames ask for.
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES;
    // Made at the size of the frame's client area: a window made smaller than its edge would lose the
    // edge's right and bottom sides once sized (the window layer carries a frame's thickness along).
    CRect rect;
    GetClientRect(&rect);
    // For a child window the menu argument carries the child id, hence the cast of
    // AFX_IDW_PANE_FIRST. The handle is stored even when null, which is the state MDIGetActive
    // tests for.
    m_hWndMDIClient = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, kMDIClientClassName, nullptr, kStyle, 0, 0, rect.Width(), rect.Height(), m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), AfxGetInstanceHandle(), &ccs);
    if (m_hWndMDIClient == nullptr) {
        return FALSE;
    }
    // Bars made later lie above it.
    ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Searches the top-level popups from right to left and returns the first with an item id from
// 0xE130 to 0xE13F. An item that opens a submenu reports the id 0xFFFFFFFF, so it never matches,
// and only direct items of each popup count. A failed item count of -1 starts the loop at -2,
// which skips it.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (hMenuBar == nullptr) {
        return nullptr;
    }
    for (int pos = ::GetMenuItemCount(hMenuBar) - 1; pos >= 0; --pos) {
        const HMENU hPopup = ::GetSubMenu(hMenuBar, pos);
        for (int item = 0; hPopup != nullptr && item < ::GetMenuItemCount(hPopup); ++item) {
            const UINT nID = ::GetMenuItemID(hPopup, item);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST) {
                return hPopup;
            }
        }
    }
    return nullptr;
}

void CMDIFrameWnd::OnDestroy() {
    // A window's menu is destroyed along with the window. If a document's menu were still set,
    // that one would go and the default menu would be left over, so the swap comes before the base
    // class's handling.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault) {
        ::SetMenu(m_hWnd, m_hMenuDefault);
    }
    CFrameWnd::OnDestroy();
}

// Gives null before the client exists, when no document window is open, and when the active window
// has no permanent CMDIChildWnd wrapper. The command, key and title handling below rely on this to
// work at any stage of the frame's life. The flag is cleared first so that it is defined on the
// early return too.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    if (pbMaximized != nullptr) {
        *pbMaximized = FALSE;
    }
    if (m_hWndMDIClient == nullptr) {
        return nullptr;
    }
    const auto hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, MDIHandleOf(pWndActivate), 0);
}

void CMDIFrameWnd::MDINext() {
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// The same message as MDINext: a zero wParam starts from the active window, and a nonzero lParam
// reverses the direction.
void CMDIFrameWnd::MDIPrev() {
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, MDIHandleOf(pWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, MDIHandleOf(pWnd), 0);
}

void CMDIFrameWnd::MDICascade() {
    MDICascade(0);
}

void CMDIFrameWnd::MDICascade(int nType) {
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDITile() {
    // Horizontal tiling puts the windows one above the other.
    MDITile(MDITILE_HORIZONTAL);
}

void CMDIFrameWnd::MDITile(int nType) {
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange() {
    ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

// The old menu comes back through FromHandle, so it may be a temporary wrapper: use it at once and
// don't keep the pointer past DeleteTempMap.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    const auto hMenuOld = reinterpret_cast<HMENU>(
        ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(MDIMenuOf(pFrameMenu)),
                       reinterpret_cast<LPARAM>(MDIMenuOf(pWindowMenu))));
    return CMenu::FromHandle(hMenuOld);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    // With a document window open the choice of menu is left to that window; the code after this
    // branch serves only the empty frame.
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
        return;
    }
    const HMENU hMenu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    MDISetMenu(CMenu::FromHandle(hMenu), CMenu::FromHandle(GetWindowMenuPopup(hMenu)));
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // CWnd's version is called directly, passing over CFrameWnd's, and the frame's own accelerator
    // table is tried further down, after the active document has had its turn.
    if (CWnd::PreTranslateMessage(pMsg)) {
        return TRUE;
    }
    // The active document's keys come before the frame's.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->PreTranslateMessage(pMsg)) {
        return TRUE;
    }
    // Accelerators come from keyboard messages alone, so mouse, paint and other messages leave
    // here without a table lookup.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) {
        return FALSE;
    }
    if (m_hAccelTable != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0) {
        return TRUE;
    }
    // Last come the MDI system keys, such as Ctrl+F4 to close and Ctrl+F6 to go to the next
    // document window; an accelerator with the same key takes precedence.
    return ::TranslateMDISysAccel(m_hWndMDIClient, pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// DefFrameProcW replaces the plain default procedure because it also needs the client: it
// activates the document picked from the Window menu's list and resizes the client with the frame.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != nullptr ? pActiveChild->GetActiveDocument() : nullptr;
    // The title's text pointer is used within this one call, so it stays valid even if GetTitle
    // returns a temporary.
    UpdateFrameTitleForDocument(
        bAddToTitle && pDocument != nullptr ? static_cast<LPCTSTR>(pDocument->GetTitle()) : nullptr);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        break;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        break;
    // The map's range covers exactly the four ids above, so this serves direct callers; FALSE lets
    // routing go on to the next target.
    default:
        return FALSE;
    }
    return TRUE;
}

// Serves both the arrangement range and ID_WINDOW_NEW: all of them need at least one document
// window.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != nullptr ? pActiveChild->GetActiveDocument() : nullptr;
    // Each step passes null along, so a missing window, document or template ends in the same
    // beep.
    CDocTemplate* pTemplate = pDocument != nullptr ? pDocument->GetDocTemplate() : nullptr;
    if (pTemplate == nullptr) {
        ::MessageBeep(0);
        return;
    }
    // The active window goes along as the model for the new frame; the initial update runs only
    // once a frame was made.
    if (CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild)) {
        pTemplate->InitialUpdateFrame(pFrame, pDocument);
    }
}
