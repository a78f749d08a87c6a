// CQXVPMDIFrameWnd's creation, its hooks, its layout and the Window popup's list of documents.

#include "ui/frames/MDIFrameWnd.h"

#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/ToolbarMenuButton.h"

// The run-time class is also how a document window recognises this frame: its OnCreate casts with
// DYNAMIC_DOWNCAST and works without document tabs under any other frame.
IMPLEMENT_DYNCREATE(CQXVPMDIFrameWnd, CMDIFrameWnd)

namespace {

// The platform's entries for the document windows start here; the last is "More Windows...".
constexpr UINT kFirstChildCommand = AFX_IDM_FIRST_MDICHILD;

// Looks at the top level of the menu only. A submenu reports its ID as -1, which as a UINT lies
// above the range, and an invalid handle gives a count of -1, so the loop does not run and the
// answer is FALSE.
BOOL HoldsWindowCommand(HMENU hMenu) {
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
            return TRUE;
    }
    return FALSE;
}

} // namespace

CQXVPMDIFrameWnd::CQXVPMDIFrameWnd() : CQXVPFrameHandlers(this) {}

CQXVPMDIFrameWnd::~CQXVPMDIFrameWnd() = default;

// ---- Hooks ----

BOOL CQXVPMDIFrameWnd::OnShowMDITabContextMenu(CPoint, DWORD, BOOL) {
    return FALSE;
}

// Declines while an item is active in place or when there is no menu bar window. Otherwise the
// native menu is detached, not destroyed, and the menu bar is filled from hmenu, or from the
// default menu when that is null.
BOOL CQXVPMDIFrameWnd::OnSetMenu(HMENU hmenu) {
    CQXVPMenuBar* pMenuBar = GetMenuBar();
    if (GetInPlaceActiveItem() != nullptr || pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr)
        return FALSE;
    ::SetMenu(m_hWnd, nullptr);
    pMenuBar->CreateFromMenu(hmenu != nullptr ? hmenu : m_Impl.GetDefaultMenu(), FALSE, FALSE);
    // The bar has just been refilled, so it is told again whether a maximised document needs its
    // icon and buttons there.
    UpdateMaximizeMode();
    return TRUE;
}

BOOL CQXVPMDIFrameWnd::OnEraseMDIClientBackground(CDC*) {
    return FALSE;
}

CQXVPMDIChildWnd* CQXVPMDIFrameWnd::CreateDocumentWindow(LPCTSTR, CObject*) {
    return nullptr;
}

// Passes the frame ID along with the profile name, just as SaveMDIState does; a state is loaded
// with the same pair it was saved under.
BOOL CQXVPMDIFrameWnd::LoadMDIState(LPCTSTR lpszProfileName) {
    return m_wndClientArea.LoadState(lpszProfileName, static_cast<UINT>(m_nFrameID));
}

BOOL CQXVPMDIFrameWnd::SaveMDIState(LPCTSTR lpszProfileName) {
    return m_wndClientArea.SaveState(lpszProfileName, static_cast<UINT>(m_nFrameID));
}

void CQXVPMDIFrameWnd::AddFrameItems(CQXVPPopupMenu* pMenuPopup) {
    if (CQXVPToolBar::IsCustomizeMode() || m_hmenuWindow == nullptr || m_hWndMDIClient == nullptr ||
        !HoldsWindowCommand(pMenuPopup->GetHMenu()))
        return;
    // The platform keeps its list of documents in its own window menu, which the menu bar never
    // shows: the popup gets a copy of it.
    BOOL bFirst = TRUE;
    const int nCount = ::GetMenuItemCount(m_hmenuWindow);
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = ::GetMenuItemID(m_hmenuWindow, i);
        // Separators report 0 and the ordinary window commands lie below the first document entry.
        // A submenu reports -1, which as a UINT would pass the lower bound and therefore needs its
        // own test.
        if (nID < kFirstChildCommand || nID == static_cast<UINT>(-1))
            continue;
        // The separator waits for the first document entry, so a popup without documents does not
        // end in a stray line.
        if (bFirst) {
            pMenuPopup->InsertSeparator();
            ::SendMessageW(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
            bFirst = FALSE;
        }
        CQXVPToolbarMenuButton item(nID, nullptr, -1, QXVMenuItemText(m_hmenuWindow, i));
        // The platform ticks the active document in its own menu; the tick is read by position,
        // like the text, and carried over to the copy.
        if ((::GetMenuState(m_hmenuWindow, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0)
            item.m_nStyle |= TBBS_CHECKED;
        pMenuPopup->InsertItem(item);
    }
}

// ---- Creation ----

BOOL CQXVPMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    PrepareCreate(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CQXVPMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                 CCreateContext* pContext) {
    m_Impl.SetStateId(nIDResource);
    m_Impl.OnBeforeLoadFrame();
    // A failed creation has deleted this frame: nothing of it may be touched then.
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // With a menu bar the native menu may already be detached from the window, so the platform's
    // default handle is taken from the implementation. The platform goes back to it when no
    // document supplies a menu.
    if (GetMenuBar() != nullptr)
        m_hMenuDefault = m_Impl.GetDefaultMenu();
    m_Impl.OnLoadFrame();
    return TRUE;
}

BOOL CQXVPMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    // The MDI client exists only once the base has created it. Without subclassing m_wndClientArea
    // has no window, and AdjustClientArea, OnChildActivated and the document windows' ClientArea
    // all test for that. A failed subclassing fails the creation of the frame.
    return !m_bDoSubclass || m_wndClientArea.SubclassWindow(m_hWndMDIClient);
}

HMENU CQXVPMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    // Kept for AddFrameItems, which copies the document entries from this popup; when it is null,
    // nothing is added.
    m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hmenuWindow;
}

// ---- Layout ----

void CQXVPMDIFrameWnd::RecalcLayout(BOOL bNotify) {
    RecalcDockingLayout(bNotify);
}

void CQXVPMDIFrameWnd::AdjustClientArea() {
    if (m_wndClientArea.GetSafeHwnd() == nullptr) {
        CQXVPFrameHandlers::AdjustClientArea();
        return;
    }
    // The client area places the MDI client and its tabs in what the bars leave.
    CRect rectClient = m_dockManager.GetClientAreaBounds();
    // CalcWindowRect does the placing here and takes a rectangle it may write to, hence the local
    // copy of the bounds.
    m_wndClientArea.CalcWindowRect(rectClient, 0);
}

BOOL CQXVPMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    return NegotiateDockingBorder(nBorderCmd, lpRectBorder);
}

void CQXVPMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    UpdateFrameMenu(hMenuAlt);
}

// Called from the document window's OnMDIActivate, whose static flag stops the round trip if
// selecting the tab activates a window again. Null means that no document is active any more: the
// tabs are left alone, but the menu bar still has to drop the maximised state.
void CQXVPMDIFrameWnd::OnChildActivated(CQXVPMDIChildWnd* pChild) {
    if (pChild != nullptr && m_wndClientArea.GetSafeHwnd() != nullptr)
        m_wndClientArea.SetActiveTab(pChild->GetSafeHwnd());
    UpdateMaximizeMode();
}

void CQXVPMDIFrameWnd::UpdateMaximizeMode() {
    CQXVPMenuBar* pMenuBar = GetMenuBar();
    if (pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr)
        return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    // A maximised active document gives TRUE and its window; a restored one gives FALSE and null,
    // so the bar is never handed a window that is not maximised. Document windows call this on
    // every size change they handle, which catches maximising and restoring.
    pMenuBar->SetMaximizeMode(bMaximized && pActive != nullptr, bMaximized ? pActive : nullptr, TRUE);
}
