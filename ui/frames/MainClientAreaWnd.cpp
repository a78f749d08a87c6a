/*
 * Switches an MDI client between overlapping documents, one tab strip and tab groups, and keeps
 * tabs and active document in step. Two flags carry the mode: m_bTabIsEnabled says that tabs are
 * in use, m_bIsMDITabbedGroup that they are groups; they must be right before a tab window is
 * created or the client's edge adjusted, as both read them. CreateTabGroup makes a tab window and
 * ApplyParams sets it up; AdoptGroup takes ownership of a group, and RetireGroup parks it until a
 * posted message destroys its window. A tab the user picks arrives in OnChangeActiveTab and leaves
 * through ActivateDocument.
 */
#include "ui/frames/MainClientAreaWnd.h"

#include "platform/afx/MDIApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/toolbars/MenuBar.h"

IMPLEMENT_DYNAMIC(CQXVPMainClientAreaWnd, CWnd)

namespace {

// Asks the client to bring its tabs in line with its documents; nothing else sends it.
constexpr UINT kUpdateTabsMessage = 0x465;

// Posted to the client itself once a group left the arrangement.
UINT DeleteRetiredGroupsMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"QXVM_MDI_DELETE_RETIRED_GROUPS");
    return message;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPMainClientAreaWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_STYLECHANGING()
    ON_MESSAGE(WM_MDISETMENU, &CQXVPMainClientAreaWnd::OnSetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, &CQXVPMainClientAreaWnd::OnMDIRefreshMenu)
    ON_MESSAGE(WM_MDIDESTROY, &CQXVPMainClientAreaWnd::OnMDIDestroy)
    ON_MESSAGE(WM_MDINEXT, &CQXVPMainClientAreaWnd::OnMDINext)
    ON_MESSAGE(kUpdateTabsMessage, &CQXVPMainClientAreaWnd::OnUpdateTabs)
    ON_REGISTERED_MESSAGE(QXVM_GETDRAGBOUNDS, &CQXVPMainClientAreaWnd::OnGetDragBounds)
    ON_REGISTERED_MESSAGE(QXVM_ON_DRAGCOMPLETE, &CQXVPMainClientAreaWnd::OnDragComplete)
    ON_REGISTERED_MESSAGE(QXVM_ON_TABGROUPMOUSEMOVE, &CQXVPMainClientAreaWnd::OnTabGroupMouseMove)
    ON_REGISTERED_MESSAGE(QXVM_ON_CANCELTABMOVE, &CQXVPMainClientAreaWnd::OnCancelTabMove)
    ON_REGISTERED_MESSAGE(QXVM_ON_MOVETABCOMPLETE, &CQXVPMainClientAreaWnd::OnMoveTabComplete)
    ON_REGISTERED_MESSAGE(QXVM_ONCHANGE_ACTIVE_TAB, &CQXVPMainClientAreaWnd::OnChangeActiveTab)
END_MESSAGE_MAP()
// clang-format on

CQXVPMainClientAreaWnd::CQXVPMainClientAreaWnd() = default;

CQXVPMainClientAreaWnd::~CQXVPMainClientAreaWnd() = default;

CQXVPMDIFrameWnd* CQXVPMainClientAreaWnd::GetMDIFrame() const {
    // Null before the client is taken over, and also when the parent is some other kind of frame,
    // so callers have to check.
    return m_hWnd != nullptr ? DYNAMIC_DOWNCAST(CQXVPMDIFrameWnd, GetParent()) : nullptr;
}

void CQXVPMainClientAreaWnd::RecalcFrameLayout() {
    if (CWnd* pParent = GetParent(); pParent != nullptr)
        if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParent))
            pFrame->RecalcLayout();
}

// ---- Tab windows ----

void CQXVPMainClientAreaWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    // The handle is already attached here, so GetParent works. With both mode flags at their
    // defaults the strip becomes a hidden child of the frame.
    CreateTabGroup(&m_wndTab);
}

// Given a window, it creates that one and returns it. Given null, it makes a new object which the
// caller then owns and normally hands to AdoptGroup; if creation fails, the unique_ptr deletes the
// new object and null is returned.
CQXVPTabWnd* CQXVPMainClientAreaWnd::CreateTabGroup(CQXVPTabWnd* pWndTab) {
    std::unique_ptr<CQXVPTabWnd> pNew;
    if (pWndTab == nullptr) {
        pNew = std::make_unique<CQXVPMDITabGroupWnd>();
        pWndTab = pNew.get();
    }
    if (m_mdiTabParams.m_bTabCustomTooltips)
        pWndTab->EnableCustomToolTips(TRUE);
    // Groups live inside the client, whereas the strip is its sibling in the frame. The mode flag
    // alone decides this, so it must be set before a group is made.
    CWnd* pParent = m_bIsMDITabbedGroup ? this : GetParent();
    if (!pWndTab->Create(m_mdiTabParams.m_style, CRect(0, 0, 0, 0), pParent, static_cast<UINT>(-1),
                         m_mdiTabParams.m_tabLocation, m_mdiTabParams.m_bTabCloseButton))
        return nullptr;
    pWndTab->SetMDITabGroup(m_bIsMDITabbedGroup);
    ApplyParams(pWndTab);
    if (!m_bTabIsEnabled)
        pWndTab->ShowWindow(SW_HIDE);
    // The strip's image list is made once, with the strip; each group gets a list of its own in
    // AdoptGroup.
    if (pWndTab == &m_wndTab && m_TabIcons.GetSafeHandle() == nullptr) {
        const QXVGlobalData& global = GlobalDataInstance();
        m_TabIcons.Create(global.smallIconWidth, global.smallIconHeight, ILC_COLOR8 | ILC_MASK, 0, 1);
    }
    return pNew != nullptr ? pNew.release() : pWndTab;
}

void CQXVPMainClientAreaWnd::ApplyParams(CQXVPTabWnd* pTabWnd) {
    const CQXVPMDITabParams& params = m_mdiTabParams;
    pTabWnd->SetTabStyle(params.m_style);
    pTabWnd->SetLocation(params.m_tabLocation);
    if (params.m_style != 2)
        pTabWnd->EnableOpenFilesMenu(params.m_bDocumentMenu);
    pTabWnd->EnableAutoColor(params.m_bAutoColor);
    pTabWnd->m_bEnableTabSwap = params.m_bEnableTabSwap;
    // Any size from 0 up is taken as given, so 0 really means no border; a negative value asks the
    // visual manager.
    pTabWnd->SetTabBorderSize(params.m_nTabBorderSize >= 0 ? params.m_nTabBorderSize
                                                           : VisualManagerInstance()->GetMDITabsBordersSize(),
                              TRUE);
    pTabWnd->EnableCustomToolTips(params.m_bTabCustomTooltips);
    // The pages are document windows: the client places them, they stay when their tab goes, and a
    // right click on a tab shows its document before any menu does.
    pTabWnd->m_bHideInactiveWnd = FALSE;
    pTabWnd->m_bAutoDestroyWindow = FALSE;
    pTabWnd->m_bKeepBackground = TRUE;
    pTabWnd->m_bPlacePages = FALSE;
    pTabWnd->m_bActivateTabOnRightClick = TRUE;
    pTabWnd->SetHideTabsWhenEmpty(TRUE);
    pTabWnd->SetActiveTabBoldFont(TRUE);
    if (pTabWnd->m_bDrawFrame != params.m_bFlatFrame) {
        pTabWnd->m_bDrawFrame = params.m_bFlatFrame;
        ::InvalidateRect(pTabWnd->GetSafeHwnd(), nullptr, TRUE);
        pTabWnd->UpdateWindow();
    }
}

CQXVPMainClientAreaWnd::TabGroup& CQXVPMainClientAreaWnd::AdoptGroup(std::unique_ptr<CQXVPTabWnd> pWnd,
                                                                     const CQXVPTabWnd* pAfter) {
    auto pGroup = std::make_unique<TabGroup>();
    pGroup->pWnd = std::move(pWnd);
    const QXVGlobalData& global = GlobalDataInstance();
    pGroup->images.Create(global.smallIconWidth, global.smallIconHeight, ILC_COLOR8 | ILC_MASK, 0, 1);
    // A null or unknown pAfter gives index -1 and the group goes to the end. With groups A and B
    // and pAfter A, the index is 0 and the new group lands at position 1, between them.
    const int iAfter = GroupIndex(pAfter);
    auto where = iAfter < 0 ? m_groups.end() : m_groups.begin() + iAfter + 1;
    // The record lives on the heap, so this reference stays good when the vector grows or is
    // reordered.
    return **m_groups.insert(where, std::move(pGroup));
}

std::vector<CQXVPTabWnd*> CQXVPMainClientAreaWnd::GetMDITabGroups() const {
    std::vector<CQXVPTabWnd*> groups;
    for (const auto& pGroup : m_groups)
        groups.push_back(pGroup->pWnd.get());
    return groups;
}

CQXVPMainClientAreaWnd::TabGroup* CQXVPMainClientAreaWnd::FindGroup(const CWnd* pWnd) const {
    const int i = GroupIndex(pWnd);
    return i < 0 ? nullptr : m_groups[static_cast<size_t>(i)].get();
}

int CQXVPMainClientAreaWnd::GroupIndex(const CWnd* pWnd) const {
    // Compares addresses only and never dereferences pWnd, so it can also be used to check a
    // pointer that came in with a message.
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (pWnd != nullptr && m_groups[i]->pWnd.get() == pWnd)
            return static_cast<int>(i);
    return -1;
}

BOOL CQXVPMainClientAreaWnd::IsTabGroup(const CWnd* pWnd) const {
    return m_bIsMDITabbedGroup && FindGroup(pWnd) != nullptr;
}

std::vector<CQXVPTabWnd*> CQXVPMainClientAreaWnd::TabWindowsInUse() const {
    // Groups are asked for first because m_bTabIsEnabled is set in that mode too; testing it first
    // would return the hidden strip.
    if (m_bIsMDITabbedGroup)
        return GetMDITabGroups();
    if (m_bTabIsEnabled && m_wndTab.GetSafeHwnd() != nullptr)
        return {const_cast<CQXVPMDITabGroupWnd*>(&m_wndTab)};
    return {};
}

CQXVPTabWnd* CQXVPMainClientAreaWnd::FindTabWndByChild(HWND hWndChild, int& iTab) const {
    for (CQXVPTabWnd* pTabWnd : TabWindowsInUse()) {
        // iTab is the index within the returned window, and -1 together with a null result.
        iTab = pTabWnd->GetTabFromHwnd(hWndChild);
        if (iTab >= 0)
            return pTabWnd;
    }
    iTab = -1;
    return nullptr;
}

CQXVPTabWnd* CQXVPMainClientAreaWnd::GetActiveTabGroup() const {
    return m_pActiveGroup;
}

HWND CQXVPMainClientAreaWnd::GetActiveDocument() const {
    return m_hWnd != nullptr ? reinterpret_cast<HWND>(::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0))
                             : nullptr;
}

void CQXVPMainClientAreaWnd::ActivateDocument(HWND hWnd) {
    // WM_MDIACTIVATE is sent only for a change, but the tab is selected in either case, so a
    // document that is already active still gets its tab shown.
    if (hWnd != nullptr && GetActiveDocument() != hWnd)
        ::SendMessageW(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    SetActiveTab(hWnd);
}

// ---- Modes ----

BOOL CQXVPMainClientAreaWnd::ActiveDocumentHasSysMenu() const {
    const HWND hActive = GetActiveDocument();
    return hActive != nullptr && (::GetWindowLongW(hActive, GWL_STYLE) & WS_SYSMENU) != 0;
}

void CQXVPMainClientAreaWnd::AdjustClientEdge() {
    const HWND hActive = GetActiveDocument();
    // Without documents a plain client keeps its sunken edge.
    const BOOL bEdge =
        hActive == nullptr ? !m_bTabIsEnabled : ActiveDocumentHasSysMenu() && !m_bIsMDITabbedGroup;
    // The same bit goes either to the remove or to the add argument. An active document with a
    // system menu outside groups gives 0 and WS_EX_CLIENTEDGE, which adds the edge; in groups the
    // two swap and it is removed. SWP_FRAMECHANGED makes the window work out its border again.
    ModifyStyleEx(bEdge ? 0 : WS_EX_CLIENTEDGE, bEdge ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
}

void CQXVPMainClientAreaWnd::EnableMDITabs(BOOL bEnable, const CQXVPMDITabParams& params) {
    // Groups are left first, which gives the documents their captions back. That call also clears
    // m_bTabIsEnabled, so the flag can only be set after it.
    if (m_bIsMDITabbedGroup)
        EnableMDITabbedGroups(FALSE, params);
    m_bTabIsEnabled = bEnable;
    m_mdiTabParams = params;
    ApplyParams(&m_wndTab);
    if (bEnable)
        UpdateTabs(FALSE);
    AdjustClientEdge();
    m_wndTab.ShowWindow(SW_SHOW);
    ::BringWindowToTop(m_hWnd);
    RecalcFrameLayout();
    constexpr UINT kRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
    ::RedrawWindow(m_wndTab.GetSafeHwnd(), nullptr, nullptr, kRedraw);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, kRedraw);
}

void CQXVPMainClientAreaWnd::EnableMDITabbedGroups(BOOL bEnable, const CQXVPMDITabParams& params) {
    if (AreMDITabs())
        m_bTabIsEnabled = FALSE;
    m_wndTab.ShowWindow(SW_HIDE);
    // Remembered now, because filling the groups may activate other documents; its tab is selected
    // again at the end.
    const HWND hActive = GetActiveDocument();
    if (m_bIsMDITabbedGroup && !bEnable) {
        // Documents in groups have no caption, sizing border or system menu. They get these back
        // here, while the groups still list them as pages.
        for (const auto& pGroup : m_groups) {
            pGroup->pWnd->ShowWindow(SW_HIDE);
            for (int i = 0; i < pGroup->pWnd->GetTabsNum(); ++i)
                if (CWnd* pPage = pGroup->pWnd->GetTabWnd(i);
                    pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
                    pPage->ModifyStyle(0, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU,
                                       SWP_FRAMECHANGED | SWP_NOZORDER);
        }
    }
    // Set before AdjustClientEdge and UpdateMDITabbedGroups, which depend on the new mode.
    m_bIsMDITabbedGroup = bEnable;
    m_bTabIsEnabled = bEnable;
    // Switching off keeps the groups, merely hidden, and leaves the stored parameters alone:
    // params is not used on this path.
    if (!bEnable) {
        AdjustClientEdge();
        return;
    }
    m_mdiTabParams = params;
    AdjustClientEdge();
    // Groups kept from an earlier use of the mode are shown again, without activation, and take
    // the new parameters before the documents are matched to them.
    for (const auto& pGroup : m_groups) {
        pGroup->pWnd->ShowWindow(SW_SHOWNA);
        ApplyParams(pGroup->pWnd.get());
    }
    UpdateMDITabbedGroups(TRUE);
    for (const auto& pGroup : m_groups)
        pGroup->pWnd->RecalcLayout();
    if (hActive != nullptr)
        SetActiveTab(hActive);
}

void CQXVPMainClientAreaWnd::CloseAllWindows(CQXVPTabWnd* pTabWnd) {
    // The handles are gathered before anything is closed, because each close changes the sibling
    // chain or the tab indexes that these loops walk.
    std::vector<HWND> windows;
    if (pTabWnd == nullptr) {
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, CWnd::FromHandlePermanent(hChild)) != nullptr)
                windows.push_back(hChild);
    } else {
        for (int i = pTabWnd->GetTabsNum() - 1; i >= 0; --i)
            if (CWnd* pPage = pTabWnd->GetTabWnd(i); DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, pPage) != nullptr)
                windows.push_back(pPage->GetSafeHwnd());
    }
    // Each close may take other windows with it (a document's last view): ask only the living.
    for (HWND hWnd : windows)
        if (::IsWindow(hWnd))
            ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
}

// ---- Messages ----

BOOL CQXVPMainClientAreaWnd::OnEraseBkgnd(CDC* pDC) {
    if (CQXVPMDIFrameWnd* pFrame = GetMDIFrame();
        pFrame != nullptr && pFrame->OnEraseMDIClientBackground(pDC))
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CQXVPMainClientAreaWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
    if (nStyleType == GWL_EXSTYLE) {
        // The rule of AdjustClientEdge again, applied to a change before it takes effect, so that
        // an edge requested elsewhere cannot come back. It only strips the bit and never adds it.
        const BOOL bEdge = GetActiveDocument() == nullptr
                               ? !m_bTabIsEnabled
                               : ActiveDocumentHasSysMenu() && !m_bIsMDITabbedGroup;
        if (!bEdge)
            lpStyleStruct->styleNew &= ~WS_EX_CLIENTEDGE;
    }
    Default();
}

LRESULT CQXVPMainClientAreaWnd::OnSetMenu(WPARAM wParam, LPARAM lParam) {
    CQXVPMDIFrameWnd* pFrame = GetMDIFrame();
    // The frame declined, so the platform gets the menu and installs it itself. Otherwise it is
    // passed 0, which keeps it from replacing the frame's menu while the rest of the message is
    // still processed.
    if (pFrame != nullptr && !pFrame->OnSetMenu(reinterpret_cast<HMENU>(wParam)))
        return DefWindowProc(WM_MDISETMENU, wParam, lParam);
    return DefWindowProc(WM_MDISETMENU, 0, lParam);
}

LRESULT CQXVPMainClientAreaWnd::OnMDIRefreshMenu(WPARAM, LPARAM) {
    const LRESULT lResult = Default();
    // Looked up after the default handling, since the refresh may have changed the menu and the
    // popup remembered before may no longer be the right one.
    if (CQXVPMDIFrameWnd* pFrame = GetMDIFrame(); pFrame != nullptr)
        if (CQXVPMenuBar* pMenuBar = pFrame->GetMenuBar(); pMenuBar != nullptr)
            pFrame->SetWindowMenu(pFrame->GetWindowMenuPopup(pMenuBar->GetMenu()));
    return lResult;
}

LRESULT CQXVPMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM) {
    // The tab goes first, while the document's window still exists and can be found by its handle;
    // Default then destroys it.
    RemoveTabOf(reinterpret_cast<HWND>(wParam));
    return Default();
}

LRESULT CQXVPMainClientAreaWnd::OnUpdateTabs(WPARAM, LPARAM) {
    UpdateTabs(FALSE);
    return 0;
}

LRESULT CQXVPMainClientAreaWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam) {
    // While updates are disabled, tab changes come from the code and not from the user, and must
    // not activate documents.
    if (m_bDisableUpdateTabs)
        return 0;
    auto* pTabWnd = reinterpret_cast<CQXVPBaseTabWnd*>(lParam);
    // The pointer from lParam is used only once it is known to be the strip or a listed group. A
    // retired group is no longer listed, so its late messages end here.
    if (pTabWnd != &m_wndTab && FindGroup(pTabWnd) == nullptr)
        return 0;
    CWnd* pPage = pTabWnd->GetTabWnd(static_cast<int>(wParam));
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return 0;
    ActivateDocument(pPage->GetSafeHwnd());
    return 0;
}

LRESULT CQXVPMainClientAreaWnd::OnDeleteRetiredGroups(WPARAM, LPARAM) {
    // The list is moved out first, so that a group retired while these windows are being destroyed
    // joins a fresh list and waits for its own message. Several retirements may post several
    // messages; the first clears them all and the rest find nothing.
    std::vector<std::unique_ptr<TabGroup>> retired = std::move(m_retiredGroups);
    for (const auto& pGroup : retired)
        if (pGroup->pWnd->GetSafeHwnd() != nullptr)
            pGroup->pWnd->DestroyWindow();
    return 0;
}

LRESULT CQXVPMainClientAreaWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Tested here and not in the message map, because the number is registered at run time, on the
    // first call of the function.
    if (message == DeleteRetiredGroupsMessage())
        return OnDeleteRetiredGroups(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CQXVPMainClientAreaWnd::RetireGroup(std::unique_ptr<TabGroup> pGroup) {
    // Stored before the message is posted, and posted rather than sent, so that the caller can
    // finish using the group's window before it is destroyed.
    m_retiredGroups.push_back(std::move(pGroup));
    ::PostMessageW(m_hWnd, DeleteRetiredGroupsMessage(), 0, 0);
}
