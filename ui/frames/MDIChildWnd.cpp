// CQXVPMDIChildWnd's creation, what the document tabs ask of it, and its layout.

#include "ui/frames/MDIChildWnd.h"

#include "platform/afx/Document.h"
#include "platform/base/VirtualKeys.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/TabWnd.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/toolbars/PopupMenu.h"

// Lets a document template create the window from its run-time class alone, which is why the
// constructor takes no arguments.
IMPLEMENT_DYNCREATE(CQXVPMDIChildWnd, CMDIChildWnd)

BOOL CQXVPMDIChildWnd::s_bInMDIActivate = FALSE;

CQXVPMDIChildWnd::CQXVPMDIChildWnd() : CQXVPFrameDocking(this) {}

CQXVPMDIChildWnd::~CQXVPMDIChildWnd() = default;

// ---- What the document tabs ask ----

CString CQXVPMDIChildWnd::GetFrameText() const {
    CString strText;
    GetWindowText(strText);
    return strText;
}

// Asks from the most specific source to the most general: the window's own small icon, the class's
// small one, the class's large one. The result may be null, and the handle still belongs to the
// window or class, so the caller must not destroy it.
HICON CQXVPMDIChildWnd::GetFrameIcon() const {
    if (m_hWnd == nullptr)
        return nullptr;
    if (const auto hIcon = reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, ICON_SMALL, 0)))
        return hIcon;
    if (const auto hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(m_hWnd, GCLP_HICONSM)))
        return hIcon;
    // A class registered with its large icon only: drawn small, it serves.
    return reinterpret_cast<HICON>(::GetClassLongPtrW(m_hWnd, GCLP_HICON));
}

// A new document that was never saved has no path either, so an empty result does not prove that
// there is no document.
CString CQXVPMDIChildWnd::GetDocumentName(CObject** /*pObj*/) {
    CDocument* pDocument = GetActiveDocument();
    return pDocument != nullptr ? pDocument->GetPathName() : CString();
}

// ---- Platform frame operations ----

BOOL CQXVPMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // Returning FALSE leaves the key to be handled further but skips the base class, where the
    // accelerators would be translated. Messages other than keys go straight to the base.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // An open popup menu takes the keys: the document's accelerators wait.
        if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
            m_pMDIFrame != nullptr && pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            return FALSE;
        // Escape ends a tab drag under way in this window's group.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pRelatedTabGroup != nullptr &&
            m_pRelatedTabGroup->GetSafeHwnd() != nullptr &&
            ::GetCapture() == m_pRelatedTabGroup->GetSafeHwnd()) {
            // The group's mouse capture is the sign that a drag is on; without it Escape goes to
            // the base as usual. The cancel is posted, so it runs after this key is dealt with,
            // and TRUE keeps the key from doing anything else.
            m_pRelatedTabGroup->PostMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

void CQXVPMDIChildWnd::ActivateFrame(int nCmdShow) {
    // A window without a system menu lives in the document tabs: it fills the client, or its group.
    if ((GetStyle() & WS_SYSMENU) == 0) {
        const CQXVPMainClientAreaWnd* pClientArea = ClientArea();
        // The caller's nCmdShow counts only for windows with a system menu. In a tabbed group the
        // window is shown normal, since maximising would spread it over the whole client; without
        // a client area it is maximised.
        nCmdShow =
            pClientArea != nullptr && pClientArea->IsMDITabbedGroup() ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED;
    }
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

void CQXVPMDIChildWnd::RecalcLayout(BOOL bNotify) {
    RecalcDockingLayout(bNotify);
}

void CQXVPMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // The base sets the new title first, so the tab is refreshed from the new text and not the old
    // one.
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    RefreshTab();
}

void CQXVPMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->SetPrintPreviewFrame(bPreview ? this : nullptr);
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    CMDIChildWnd::OnSetPreviewMode(bPreview, pState);
    AdjustDockingLayout();
    RecalcLayout();
}

CQXVPMainClientAreaWnd* CQXVPMDIChildWnd::ClientArea() const {
    // The client area is a member of the frame and so exists even when unused; its window handle
    // tells whether it was attached to the MDI client. m_pMDIFrame is set in OnCreate, so before
    // that the answer is null.
    if (m_pMDIFrame == nullptr || m_pMDIFrame->GetMainClientArea().GetSafeHwnd() == nullptr)
        return nullptr;
    return &m_pMDIFrame->GetMainClientArea();
}

void CQXVPMDIChildWnd::RefreshTab() {
    // Once its tab has been removed, a window on its way out must not cause another update that
    // could bring the tab back.
    if (CQXVPMainClientAreaWnd* pClientArea = ClientArea(); pClientArea != nullptr && !m_bToBeDestroyed)
        pClientArea->UpdateTabs();
}

void CQXVPMDIChildWnd::FillMDIClient() {
    const HWND hClient = ::GetParent(m_hWnd);
    CRect rectClient;
    ::GetClientRect(hClient, rectClient);
    // The window's client area covers the MDI client; its frame lies outside.
    CRect rectWindow = rectClient;
    ::AdjustWindowRectEx(rectWindow, GetStyle(), FALSE, GetExStyle());
    // A child's position is relative to its parent's client area, so negative values push the
    // frame out of sight. With a client of 800 by 600 and a frame 8 wide at the sides and bottom
    // and 31 at the top, the window goes to (-8,-31) with a size of 816 by 639.
    SetWindowPos(nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// OnStyleChanged calls this only when the WS_SYSMENU bit really changed. Each change of the client
// edge is followed by SWP_FRAMECHANGED, without which Windows would keep the old frame
// measurements.
void CQXVPMDIChildWnd::OnSysMenuStyleChanged(BOOL bHasSysMenu) {
    CQXVPMainClientAreaWnd* pClientArea = ClientArea();
    if (pClientArea == nullptr)
        return;
    const HWND hClient = ::GetParent(m_hWnd);
    if (!bHasSysMenu) {
        // A minimised or maximised window has no ordinary rectangle to remember, so the one
        // recorded earlier stays.
        if (!::IsIconic(m_hWnd) && !::IsZoomed(m_hWnd)) {
            // Kept in the MDI client's coordinates, as SetWindowPos will need them. With the
            // client's origin at (50,120) on screen, (150,220)-(550,520) is stored as
            // (100,100)-(500,400).
            GetWindowRect(m_rectOriginal);
            ::MapWindowPoints(nullptr, hClient, reinterpret_cast<POINT*>(&m_rectOriginal), 2);
        }
        ::SetWindowLongW(hClient, GWL_EXSTYLE, ::GetWindowLongW(hClient, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
        ::SetWindowPos(hClient, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // In tabbed groups the group places the window, so it is not spread over the client.
        if (!pClientArea->IsMDITabbedGroup())
            FillMDIClient();
        return;
    }
    if (pClientArea->IsMDITabbedGroup())
        return;
    ::SetWindowLongW(hClient, GWL_EXSTYLE, ::GetWindowLongW(hClient, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    ::SetWindowPos(hClient, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // An empty rectangle means there is no usable earlier place, and the window stays where it is.
    if (!m_rectOriginal.IsRectEmpty())
        SetWindowPos(nullptr, m_rectOriginal.left, m_rectOriginal.top, m_rectOriginal.Width(),
                     m_rectOriginal.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}
