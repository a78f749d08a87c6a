// CFrameWnd's creation, its view and document, its title, closing and command routing.

#include "platform/afx/FrameWnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/CreateContext.h"
#include "platform/afx/Document.h"
#include "platform/afx/View.h"
#include "platform/gdi/Image.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()
// clang-format on

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

constexpr DWORD kDefaultViewStyle = WS_CHILD | WS_VISIBLE;

// Rewriting the same title would only make the caption repaint.
void SetWindowTextIfChanged(CWnd& wnd, const CString& text) {
    CString current;
    wnd.GetWindowText(current);
    if (current != text) {
        wnd.SetWindowText(text);
    }
}

} // namespace

CFrameWnd::~CFrameWnd() {
    if (m_hMenuDefault != nullptr) {
        DestroyMenu(m_hMenuDefault);
    }
    if (m_hAccelTable != nullptr) {
        DestroyAcceleratorTable(m_hAccelTable);
    }
}

BOOL CFrameWnd::IsFrameWnd() const {
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    }
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg)) {
        return TRUE;
    }
    return pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
           ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    const HMENU hMenu = lpszMenuName != nullptr ? LoadMenuW(AfxGetResourceHandle(), lpszMenuName) : nullptr;
    // The default rectangle leaves place and size to the system; its width would overflow.
    const bool defaultSize = rect.left == CW_USEDEFAULT;
    const BOOL created = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                                  defaultSize ? CW_USEDEFAULT : rect.right - rect.left,
                                  defaultSize ? CW_USEDEFAULT : rect.bottom - rect.top,
                                  pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, hMenu, pContext);
    if (!created && hMenu != nullptr) {
        DestroyMenu(hMenu);
    }
    return created;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource)) {
        const int end = strFullString.Find(L'\n');
        m_strTitle = end < 0 ? strFullString : strFullString.Left(end);
    }
    const LPCWSTR lpszResource = MAKEINTRESOURCEW(static_cast<WORD>(nIDResource));
    // The frame's window class carries the icon of its resource id when there is one.
    LPCTSTR lpszClass = nullptr;
    if (const HICON hIcon = ::LoadIconW(AfxGetResourceHandle(), lpszResource)) {
        lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, hIcon);
    }
    // The window has its menu and keys from its creation on: bars made in WM_CREATE build on them.
    m_hAccelTable = LoadAcceleratorsW(AfxGetResourceHandle(), lpszResource);
    const bool child = (dwDefaultStyle & WS_CHILD) != 0;
    // A failed Create has already deleted this frame.
    if (!Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                child ? nullptr : lpszResource, 0, pContext)) {
        return FALSE;
    }
    // What creation made of the menu stays the frame's to destroy, unless a bar took it over meanwhile.
    m_hMenuDefault = child ? LoadMenuW(AfxGetResourceHandle(), lpszResource) : ::GetMenu(m_hWnd);
    // Without a document the views still want their first update.
    if (pContext == nullptr) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    CWnd::OnCreate(lpCreateStruct);
    if (!OnCreateClient(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams))) {
        return -1;
    }
    // The status bar starts out idle once the frame's creator has added it.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A view that fails to create has deleted itself.
    if (!pView->Create(nullptr, nullptr, kDefaultViewStyle, CRect(0, 0, 0, 0), this, nID, pContext)) {
        return nullptr;
    }
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld) {
        return;
    }
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify) {
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    }
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify) {
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // The frame's focus is its view's.
    if (m_pViewActive != nullptr) {
        ::SetFocus(m_pViewActive->m_hWnd);
    } else {
        CWnd::OnSetFocus(pOldWnd);
    }
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) {
            nCmdShow = SW_SHOWNORMAL;
        } else if (IsIconic(m_hWnd)) {
            nCmdShow = SW_RESTORE;
        }
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
    CView* pView = m_pViewActive;
    if (pView == nullptr) {
        pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
        if (pView != nullptr) {
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        // The main frame shows itself the way the program was started, once.
        int nCmdShow = -1;
        if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr) {
            pView->OnActivateView(TRUE, pView, pView);
        }
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && pDocument != nullptr) {
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
    if (m_hWnd == nullptr) {
        return;
    }
    CString title;
    if ((GetStyle() & FWS_ADDTOTITLE) == 0 || lpszDocName == nullptr || *lpszDocName == L'\0') {
        title = m_strTitle;
    } else if ((GetStyle() & FWS_PREFIXTITLE) != 0) {
        title = CString(lpszDocName) + L" - " + m_strTitle;
    } else {
        title = m_strTitle + L" - " + lpszDocName;
    }
    SetWindowTextIfChanged(*this, title);
}

void CFrameWnd::DelayUpdateFrameTitle() {
    m_nIdleFlags |= idleTitle;
}

void CFrameWnd::OnClose() {
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this)) {
        return;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // A frame without a document still answers for the application's other documents.
        if (pDocument == nullptr && !pApp->SaveAllModified()) {
            return;
        }
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed this frame, and deleted it.
        if (pApp->m_pMainWnd == nullptr) {
            return;
        }
    }
    if (pDocument != nullptr) {
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
