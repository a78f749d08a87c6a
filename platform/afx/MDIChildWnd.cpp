// CMDIChildWnd: creation through the MDI client, activation with its menu, and destruction.

#include "platform/afx/MDIChildWnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/CreateContext.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/ThreadState.h"

// Runs a document window whose life is steered by the MDI client. LoadFrame reads title and icon
// from the resources and hands over to Create, which sends WM_MDICREATE; OnCreate then takes the
// creation context back out of the client's structure. Activation and destruction go as messages
// to the parent client, which answers a change of activation with WM_MDIACTIVATE to the windows
// concerned, and that updates the frame's menu and title. m_hMenuShared must be set before the
// window is made, because the client activates a visible child while WM_MDICREATE is still
// running.
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_MDIACTIVATE, &CMDIChildWnd::OnMDIActivateMessage)
END_MESSAGE_MAP()
// clang-format on

CMDIChildWnd::~CMDIChildWnd() {
    // Shared with the template and its other windows: the base must not destroy it.
    m_hAccelTable = nullptr;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (pParentWnd == nullptr) {
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    }
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr) {
        // Without a window no WM_NCDESTROY will come to release the object, so PostNcDestroy is
        // called directly; the caller must not touch the object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    if (pContext != nullptr) {
        if (auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)) {
            m_hMenuShared = pTemplate->m_hMenuShared;
            m_hAccelTable = pTemplate->m_hAccelTable;
        }
    }
    // The left edge alone decides for the size too: CW_USEDEFAULT is a marker, and a width
    // computed from it would mean nothing. A rect of {10, 20, 310, 220} gives 300 by 200.
    const bool defaultPlace = rect.left == CW_USEDEFAULT;
    CREATESTRUCT cs{};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = defaultPlace ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = defaultPlace ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The client maximises a new window itself when the active one is.
    MDICREATESTRUCTW mcs{cs.lpszClass,
                         cs.lpszName,
                         cs.hInstance,
                         cs.x,
                         cs.y,
                         cs.cx,
                         cs.cy,
                         static_cast<DWORD>(cs.style) & ~WS_MAXIMIZE,
                         reinterpret_cast<LPARAM>(pContext)};
    // The framework's procedure claims this object at the window's first message.
    auto& state = platform::afx::CurrentThreadState();
    // Kept and put back afterwards, so that a creation already under way around this one finds its
    // own pending object again.
    CWnd* const pPrevious = state.pWndInit;
    state.pWndInit = this;
    const auto hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(cs.hwndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    // Must be read before pWndInit is put back, since only the changed pointer shows that the
    // object was claimed.
    const bool claimed = state.pWndInit != this;
    state.pWndInit = pPrevious;
    return AdoptCreatedWindow(this, hWnd, claimed);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource)) {
        // The title is the part before the first newline; Find gives -1 when there is none, and
        // then the whole string is used.
        const int end = strFullString.Find(L'\n');
        m_strTitle = end < 0 ? strFullString : strFullString.Left(end);
    }
    LPCTSTR lpszClass = nullptr;
    if (const HICON hIcon =
            ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(nIDResource)))) {
        lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, hIcon);
    }
    return Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, dynamic_cast<CMDIFrameWnd*>(pParentWnd),
                  pContext);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Works on a copy, so the structure that came with the message keeps the client's pointer
    // while the base class sees the context in its place.
    CREATESTRUCT cs = *lpCreateStruct;
    const auto* mcs = static_cast<const MDICREATESTRUCTW*>(lpCreateStruct->lpCreateParams);
    cs.lpCreateParams = mcs != nullptr ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr;
    return CFrameWnd::OnCreate(&cs);
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // Outside an MDI frame there is no client to ask, so the window is destroyed the ordinary way.
    if (GetMDIFrame() == nullptr) {
        return CFrameWnd::DestroyWindow();
    }
    // The client hands the activation on first; the window and this object are gone afterwards.
    MDIDestroy();
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // -1 leaves the choice to the window's state: a hidden one is shown maximised or normal to
    // match the active child, a minimised one is restored, and one already visible keeps -1, so
    // ShowWindow is skipped.
    if (nCmdShow == -1) {
        BOOL bMaximized = FALSE;
        if (pFrame != nullptr) {
            pFrame->MDIGetActive(&bMaximized);
        }
        if ((GetStyle() & WS_VISIBLE) == 0) {
            nCmdShow = bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        } else if (::IsIconic(m_hWnd)) {
            nCmdShow = SW_RESTORE;
        }
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
    }
    MDIActivate();
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && pDocument != nullptr) {
        CString current;
        GetWindowText(current);
        // Compared first, so that an unchanged title causes no WM_SETTEXT.
        if (current != pDocument->GetTitle()) {
            SetWindowText(pDocument->GetTitle());
        }
    }
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// Climbs two levels, from the child to the client and from the client to the frame; the result is
// null when either step fails or the outer window is no CMDIFrameWnd.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    const HWND hWndClient = ::GetParent(m_hWnd);
    return hWndClient != nullptr
               ? dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(hWndClient)))
               : nullptr;
}

void CMDIChildWnd::MDIDestroy() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Asks the client for the activation; the client then sends the same message number back to the
// child with other parameters, which OnMDIActivateMessage handles.
void CMDIChildWnd::MDIActivate() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam) {
    // The old and the new child receive the same pair, the old handle in wParam and the new one in
    // lParam, so comparing lParam with the own handle tells which side this window is on.
    const auto hWndActivate = reinterpret_cast<HWND>(lParam);
    OnMDIActivate(hWndActivate == m_hWnd ? TRUE : FALSE, CWnd::FromHandle(hWndActivate),
                  CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return Default();
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        // Once the last document goes, the frame's title is its own again.
        pFrame->OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
    }
}

// When another child takes over, the one losing activation changes nothing, since the newcomer
// sets its own menu; this avoids a flash of the default menu in between. A window with neither
// hMenuAlt nor m_hMenuShared leaves the frame's menu alone.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr) {
        return;
    }
    if (hMenuAlt == nullptr) {
        hMenuAlt = m_hMenuShared;
    }
    if (hMenuAlt != nullptr && bActivate) {
        pFrame->MDISetMenu(CMenu::FromHandle(hMenuAlt),
                           CMenu::FromHandle(pFrame->GetWindowMenuPopup(hMenuAlt)));
    } else if (hMenuAlt != nullptr && pActivateWnd == nullptr) {
        const HMENU hMenuDefault = pFrame->m_hMenuDefault;
        pFrame->MDISetMenu(CMenu::FromHandle(hMenuDefault),
                           CMenu::FromHandle(pFrame->GetWindowMenuPopup(hMenuDefault)));
    }
}
