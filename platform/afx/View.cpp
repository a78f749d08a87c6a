/*
 * Runs a view from creation to deletion. OnCreate joins it to the document named in the create
 * context, updates invalidate the window, and OnPaint calls the derived class's OnDraw. On
 * destruction it first leaves its frame, then deletes itself, and the destructor leaves the
 * document.
 */
#include "platform/afx/View.h"

#include "platform/afx/CreateContext.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()
// clang-format on

CView::~CView() {
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        // Redrawing on size changes suits views that lay out their content by window size;
        // CS_DBLCLKS lets double-clicks arrive.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    }
    return TRUE;
}

void CView::PostNcDestroy() {
    // This is the window's last call, so the view must have been made with new and nothing may
    // touch it afterwards.
    delete this;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
        pContext != nullptr && pContext->m_pCurrentDoc != nullptr) {
        pContext->m_pCurrentDoc->AddView(this);
    }
    return 0;
}

void CView::OnDestroy() {
    // Without this the frame would keep a pointer to a view about to be deleted.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr && pFrame->GetActiveView() == this) {
        pFrame->SetActiveView(nullptr, FALSE);
    }
    CWnd::OnDestroy();
}

void CView::OnPaint() {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(m_hWnd, &ps);
    OnDraw(CDC::FromHandle(hDC));
    // EndPaint must follow each BeginPaint; hDC is not valid after it.
    EndPaint(m_hWnd, &ps);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
    // The view made active takes the focus while its frame is the one the user works in.
    if (bActivate && GetTopLevelParent() != nullptr && GetTopLevelParent()->m_hWnd == ::GetActiveWindow()) {
        ::SetFocus(m_hWnd);
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    // Reached only when the view's own handlers decline the command.
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
